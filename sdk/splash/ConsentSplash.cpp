#include "sdk/splash/ConsentSplash.h"

#include <exception>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AdsService.h"

namespace sdk {

void ConsentSplash::reflect(engine::TypeBuilder<ConsentSplash>& t) {
    t.field("nextScene", &ConsentSplash::nextScene);
    t.field("seconds", &ConsentSplash::seconds).min(0);
    t.field("bannerPlacement", &ConsentSplash::bannerPlacement);
}

void ConsentSplash::onStart() {
    if (engine::AdsService* ads = world().services().ads) {
        try {
            ads->showBanner(bannerPlacement);
        } catch (const std::exception& e) {
            // The splash goes on without its banner.
            world().log().error(std::string("ConsentSplash: banner failed: ") + e.what());
        }
    }
    startRoutine(leave());
}

engine::Routine ConsentSplash::leave() {
    // Real time: the splash lasts as long whatever time scale a previous run of the world left behind.
    co_await engine::waitRealtime(seconds);
    world().loadScene(nextScene);
}

} // namespace sdk
