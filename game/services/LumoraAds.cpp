/*
 * Stands between the game and the ads service as a single object that survives scene loads. The
 * first instance registers itself in onCreate and initialises the service in onStart; a further
 * one destroys its own object. Public calls go through request, which logs the name and hands over
 * to attempt, where a null service is skipped and exceptions become error lines. Callers therefore
 * need no error handling, only a null check on Instance.
 */
#include "game/services/LumoraAds.h"

#include <exception>
#include <utility>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AdsService.h"

namespace game {

engine::Ref<LumoraAds> LumoraAds::_instance;

LumoraAds* LumoraAds::Instance(const engine::World& world) {
    // The search covers the time before onCreate has registered an instance. Its result is not
    // stored; only onCreate sets `_instance`.
    if (LumoraAds* live = _instance.get()) return live;
    return world.findObjectOfType<LumoraAds>();
}

void LumoraAds::reflect(engine::TypeBuilder<LumoraAds>& t) {
    t.field("userConsent", &LumoraAds::userConsent);
    t.op("ShowSmartBanner", &LumoraAds::ShowSmartBanner);
    t.op("HideBanner", &LumoraAds::HideBanner);
    t.op("ShowInterstitial", &LumoraAds::ShowInterstitial);
    t.op("ShowRewardedVideo", &LumoraAds::ShowRewardedVideo);
    t.op("LoadRewardedVideo", &LumoraAds::LoadRewardedVideo);
    t.op("HideNativeAd", &LumoraAds::HideNativeAd);
    t.op("RateUs", &LumoraAds::RateUs);
    t.op("MoreApps", &LumoraAds::MoreApps);
}

void LumoraAds::onCreate() {
    LumoraAds* live = _instance.get();
    if (live && live != this) {
        // Keeps onStart from initialising the service a second time, should it still run on an
        // object already given up for destruction.
        m_duplicate = true;
        world().destroy(gameObject());
        return;
    }
    _instance = this;
    world().dontDestroyOnLoad(gameObject());
}

void LumoraAds::onStart() {
    if (m_duplicate) return;
    world().log().debug("LumoraAds: initialising the ads service");
    initializeAds();
}

void LumoraAds::initializeAds() {
    request("initializeAds", [&](engine::AdsService& ads) { ads.initialize(userConsent); });
    // A separate request, so it is still made when initialize has thrown and been reported.
    HideBanner();
}

void LumoraAds::reportFailure(const char* name, const char* what) {
    world().log().error(std::string("LumoraAds.") + name + " failed: " + what);
}

// Runs `call` on the service if there is one. A missing service is passed over silently, with no
// error line.
template <class F>
void LumoraAds::attempt(const char* name, F&& call) {
    engine::AdsService* ads = world().services().ads;
    if (!ads) return;
    try {
        call(*ads);
    } catch (const std::exception& e) { reportFailure(name, e.what()); } catch (...) {
        reportFailure(name, "unknown failure");
    }
}

template <class F>
void LumoraAds::request(const char* name, F&& call) {
    // Logged before the service is checked, so the name appears even when there is no service to
    // call.
    world().log().debug(name);
    attempt(name, std::forward<F>(call));
}

// Both steps share one request: a single name is logged, and if hiding throws, the new banner is
// not shown.
void LumoraAds::ShowSmartBanner(int Scene_Index) {
    request("ShowSmartBanner", [&](engine::AdsService& ads) {
        ads.hideBanner();
        ads.showBanner(Scene_Index);
    });
}

void LumoraAds::HideBanner() {
    request("HideBanner", [](engine::AdsService& ads) { ads.hideBanner(); });
}

void LumoraAds::ShowInterstitial(int Scene_Index) {
    request("ShowInterstitial", [&](engine::AdsService& ads) { ads.showInterstitial(Scene_Index); });
}

void LumoraAds::ShowRewardedVideo(int Scene_Index) {
    request("ShowRewardedVideo", [&](engine::AdsService& ads) { ads.showRewardedVideo(Scene_Index); });
}

void LumoraAds::LoadRewardedVideo(int Scene_Index) {
    request("LoadRewardedVideo", [&](engine::AdsService& ads) { ads.loadRewardedVideo(Scene_Index); });
}

bool LumoraAds::IsRewardedVideoAvailable(int Scene_Index) {
    // Writes no name of its own, but a failing service answers "not available" instead of throwing.
    bool available = false;
    // The lambda writes through a reference, so `available` stays false if the service is null or
    // throws before answering.
    attempt("IsRewardedVideoAvailable",
            [&](engine::AdsService& ads) { available = ads.isRewardedVideoAvailable(Scene_Index); });
    return available;
}

// The service receives the panel's id, not the object itself; the icon methods below do the same.
void LumoraAds::ShowNativeAd(engine::GameObject& nativePanel, int Scene_Index) {
    request("ShowNativeAd", [&](engine::AdsService& ads) { ads.showNativeAd(nativePanel.id(), Scene_Index); });
}

void LumoraAds::HideNativeAd(int Scene_Index) {
    request("HideNativeAd", [&](engine::AdsService& ads) { ads.hideNativeAd(Scene_Index); });
}

void LumoraAds::ShowAdIcon(engine::GameObject& adIcon, int Scene_Index) {
    request("ShowAdIcon", [&](engine::AdsService& ads) { ads.showAdIcon(adIcon.id(), Scene_Index); });
}

void LumoraAds::HideAdIcon(engine::GameObject& adIcon, int Scene_Index) {
    request("HideAdIcon", [&](engine::AdsService& ads) { ads.hideAdIcon(adIcon.id(), Scene_Index); });
}

// Makes the same service call as ShowAdIcon; only the name in the log and in failure reports
// differs.
void LumoraAds::MoreAppsShowAdIcon(engine::GameObject& adIcon, int Scene_Index) {
    request("MoreAppsShowAdIcon", [&](engine::AdsService& ads) { ads.showAdIcon(adIcon.id(), Scene_Index); });
}

void LumoraAds::MoreAppsHideAdIcon(engine::GameObject& adIcon, int Scene_Index) {
    request("MoreAppsHideAdIcon", [&](engine::AdsService& ads) { ads.hideAdIcon(adIcon.id(), Scene_Index); });
}

void LumoraAds::RateUs() {
    // The link opens first and the name is logged after it, unlike the other requests.
    attempt("RateUs", [&](engine::AdsService& ads) { world().services().platform.openUrl(ads.rateUsLink()); });
    // Reached even if opening the link threw, because attempt has already caught and reported it.
    world().log().debug("RateUs");
}

void LumoraAds::MoreApps() {
    request("MoreApps", [&](engine::AdsService& ads) { world().services().platform.openUrl(ads.moreAppsLink()); });
}

} // namespace game
