#include "game/services/LoadingAd.h"

#include "game/services/LumoraAds.h"

namespace game {

void LoadingAd::onEnable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowSmartBanner(sceneIndex);
}

void LoadingAd::onDisable() { hide(); }
void LoadingAd::onDestroy() { hide(); }

void LoadingAd::hide() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->HideBanner();
}

} // namespace game
