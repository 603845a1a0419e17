#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Ads of a selection screen: each time its object becomes active, an interstitial (when `Isinterstitial`)
/// and then a banner for `sceneIndex`. Other placements (ShowAds, smartbbaner) overwrite `sceneIndex` of
/// the live instance, so its next activation uses the index of the panel shown last.
class SelectionSceneAds : public engine::Component {
public:
    int sceneIndex = 0;
    bool Isinterstitial = false;

    /// The live selection placement, set when it is created.
    static engine::Ref<SelectionSceneAds> instance;

    /// The placement step of a panel's banner (ShowAds, smartbbaner): points the live selection placement at
    /// sceneIndex, so its next activation uses it, and shows a banner for it. Without a selection placement
    /// nothing is requested, the error log names requester, and the result is false.
    static bool showBannerFor(const engine::Component& requester, int sceneIndex);

    static void reflect(engine::TypeBuilder<SelectionSceneAds>& t);

protected:
    void onCreate() override;
    void onEnable() override;
};

} // namespace game
