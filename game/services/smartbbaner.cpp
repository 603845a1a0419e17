#include "game/services/smartbbaner.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/services/LumoraAds.h"
#include "game/services/SelectionSceneAds.h"

namespace game {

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
