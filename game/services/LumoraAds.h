#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AdsService;
class World;
} // namespace engine

namespace game {

/// The game's only door to the ads mediation service: forwards banner, interstitial, rewarded-video,
/// native and icon requests, each with a placement index (`Scene_Index`) that the service interprets.
///
/// One facade lives for the whole process: the first one created registers itself as `_instance` and
/// keeps its object across scene loads, so the menu and the gameplay scene share it; a facade created
/// while another is live removes its own object. Put it on a root object of its own, since that whole
/// object survives scene loads.
///
/// Every operation writes its name to the debug log, then makes its request; any failure of the
/// service is caught and its message written to the error log. No service (world.services().ads null)
/// means no request, and no rewarded video available.
class LumoraAds : public engine::Component {
public:
    /// Handed to the service when it is initialised on the facade's first frame.
    bool userConsent = false;

    /// The live facade, or none.
    static engine::Ref<LumoraAds> _instance;
    /// `_instance`, or when none is registered the first facade found in the loaded scene; null if none.
    static LumoraAds* Instance(const engine::World& world);

    void ShowSmartBanner(int Scene_Index);
    void HideBanner();
    void ShowInterstitial(int Scene_Index);
    void ShowRewardedVideo(int Scene_Index);
    void LoadRewardedVideo(int Scene_Index);
    /// The service's answer; false without a service or when the service fails.
    bool IsRewardedVideoAvailable(int Scene_Index);
    /// Native and icon ads are drawn inside the given object's rectangle.
    void ShowNativeAd(engine::GameObject& nativePanel, int Scene_Index);
    void HideNativeAd(int Scene_Index);
    void ShowAdIcon(engine::GameObject& adIcon, int Scene_Index);
    /// Removes the icon ad shown inside adIcon.
    void HideAdIcon(engine::GameObject& adIcon, int Scene_Index);
    void MoreAppsShowAdIcon(engine::GameObject& adIcon, int Scene_Index);
    void MoreAppsHideAdIcon(engine::GameObject& adIcon, int Scene_Index);
    /// Open the rate-us and more-apps links that the service supplies (http and https only).
    void RateUs();
    void MoreApps();

    static void reflect(engine::TypeBuilder<LumoraAds>& t);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void initializeAds();
    /// Runs call against the service unless there is none; catches and logs its failures.
    template <class F>
    void attempt(const char* name, F&& call);
    /// Logs name, then attempt().
    template <class F>
    void request(const char* name, F&& call);
    void reportFailure(const char* name, const char* what);

    bool m_duplicate = false; ///< a second facade, waiting for its object's removal at the end of the frame
};

} // namespace game
