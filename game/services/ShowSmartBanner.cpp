#include "game/services/ShowSmartBanner.h"

#include "game/services/LumoraAds.h"

namespace game {

void ShowSmartBanner::onEnable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowSmartBanner(sceneIndex);
}

} // namespace game
