#include "game/services/PanelAds.h"

#include "game/services/LumoraAds.h"

namespace game {

void PanelAds::onEnable() {
    LumoraAds* ads = LumoraAds::Instance(world());
    if (!ads) return;
    ads->ShowSmartBanner(PanelAdsIndex);
    ads->ShowInterstitial(PanelAdsIndex);
}

void PanelAds::onDisable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowSmartBanner(SmartBannerIndex);
}

} // namespace game
