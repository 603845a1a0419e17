#include "game/services/BackToMainMenuAd.h"

#include "game/services/LumoraAds.h"

namespace game {

bool BackToMainMenuAd::isBack = false;

void BackToMainMenuAd::onEnable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) {
        if (isBack) ads->ShowInterstitial(sceneIndex);
        ads->ShowSmartBanner(sceneIndex);
    }
    isBack = true;
}

} // namespace game
