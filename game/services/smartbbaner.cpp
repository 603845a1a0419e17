#include "game/services/smartbbaner.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"
#include "game/services/SelectionSceneAds.h"

namespace game {

void smartbbaner::reflect(engine::TypeBuilder<smartbbaner>& t) {
    t.field("scenenumb", &smartbbaner::scenenumb);
    t.op("banner", &smartbbaner::banner);
}

void smartbbaner::banner() {
    SelectionSceneAds* selection = SelectionSceneAds::instance.get();
    if (!selection) {
        world().log().error(describe() + ": no SelectionSceneAds in the scene; no banner requested");
        return;
    }
    selection->sceneIndex = scenenumb;
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowSmartBanner(scenenumb);
}

} // namespace game
