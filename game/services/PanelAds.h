#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Ads of a pop-up panel: opening it shows a banner and an interstitial for `PanelAdsIndex`; closing it
/// brings back the banner for `SmartBannerIndex`.
class PanelAds : public engine::Component {
public:
    int PanelAdsIndex = 0;
    int SmartBannerIndex = 0;

    static void reflect(engine::TypeBuilder<PanelAds>& t);

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
