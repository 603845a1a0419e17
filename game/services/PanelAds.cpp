/*
 * Switches banner placement as a panel opens and closes. Closing makes no hide request; it just
 * asks for the other banner, and the interstitial is requested only on opening.
 */
#include "game/services/PanelAds.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void PanelAds::reflect(engine::TypeBuilder<PanelAds>& t) {
    t.field("PanelAdsIndex", &PanelAds::PanelAdsIndex);
    t.field("SmartBannerIndex", &PanelAds::SmartBannerIndex);
}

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
