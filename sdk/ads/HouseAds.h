#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdsService.h"
#include "engine/services/AdsView.h"
#include "sdk/ads/RewardedPolicy.h"

namespace sdk {

struct HouseAdsConfig {
    std::string rateUsLink = "https://play.example.com/store/apps/details?id=com.stuntfall.game";
    std::string moreAppsLink = "https://play.example.com/store/apps/developer?id=Stuntfall+Games";
    RewardedPolicy rewardedPolicy = rewarded::Always{};
    /// Length of a rewarded video's countdown (s).
    double rewardedVideoSeconds = 5;
    /// Time source for the rewarded spacing; empty means the steady clock. Tests inject their own.
    std::function<std::chrono::steady_clock::time_point()> clock;
};

/// One call received, in the form the request counters use.
struct AdRequest {
    /// "init", "banner", "hidebanner", "interstitial", "rewarded", "loadrewarded", "native", "hidenative",
    /// "icon" or "hideicon".
    std::string kind;
    int placement = -1;        ///< -1 for calls without one ("init", "hidebanner")
    engine::ObjectId host = 0; ///< the host object of "native", "icon" and "hideicon"; else 0
    bool failed = false;       ///< thrown by the failing switch; such requests change nothing else

    bool operator==(const AdRequest&) const = default;
};

/// The game's own ads: no network, every request recorded, and the on-screen state (banner, interstitial
/// card, rewarded video countdown, native and icon ads) kept for a front end to draw (engine::AdsView) and
/// tests to check.
/// Calls come from the main thread; the reads are also safe from another thread.
class HouseAds final : public engine::AdsService, public engine::AdsView {
public:
    static constexpr int kNoPlacement = -1;

    explicit HouseAds(HouseAdsConfig config = {});

    // engine::AdsService. While failing (see setFailing, failNext) each of these throws std::runtime_error.
    void initialize(bool userConsent) override;
    void showBanner(int placement) override;
    void hideBanner() override;
    void showInterstitial(int placement) override;
    /// Starts the countdown if a video is ready under the policy and none is showing; else shows nothing.
    void showRewardedVideo(int placement) override;
    void loadRewardedVideo(int placement) override;
    /// The policy's answer; not recorded as a request.
    bool isRewardedVideoAvailable(int placement) override;
    void showNativeAd(engine::ObjectId host, int placement) override;
    void hideNativeAd(int placement) override;
    void showAdIcon(engine::ObjectId host, int placement) override;
    void hideAdIcon(engine::ObjectId host, int placement) override;
    std::string rateUsLink() override;
    std::string moreAppsLink() override;

    // --- what was asked ------------------------------------------------------------------------------
    /// Successful requests of `kind` for `placement` (kNoPlacement for "init" and "hidebanner").
    int requests(std::string_view kind, int placement) const;
    /// Successful requests of `kind` for any placement.
    int requests(std::string_view kind) const;
    /// Every request in order, failed ones included.
    std::vector<AdRequest> requestLog() const;

    // --- what is on screen (engine::AdsView) ---------------------------------------------------------
    bool initialized() const;
    bool userConsent() const;
    engine::AdBanner banner() const override;
    /// A new interstitial card replaces the one on screen.
    std::optional<int> interstitial() const override;
    void closeInterstitial() override;
    std::optional<engine::AdVideo> rewardedVideo() const override;
    /// Ticks the rewarded countdown by real time (s); the video closes when it reaches 0.
    void advance(double dtSeconds);
    void skipRewarded() override;
    std::map<int, engine::ObjectId> nativeAds() const override;
    std::set<engine::AdIcon> iconAds() const override;

    // --- test switches -----------------------------------------------------------------------------
    /// The next call (only) throws "house ads: service unavailable".
    void failNext();
    /// Every call throws "house ads: service unavailable" until switched off.
    void setFailing(bool failing);
    void setRewardedPolicy(RewardedPolicy policy);

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// Records the request; throws (and records it as failed) when the failing switch is on.
    void accept(std::string_view kind, int placement, engine::ObjectId host = 0);
    void throwIfFailing();
    TimePoint now() const;
    bool rewardedReady() const;

    const HouseAdsConfig m_config;
    mutable std::mutex m_mutex;
    RewardedPolicy m_policy;
    std::vector<AdRequest> m_requests;
    bool m_failing = false;
    bool m_failNext = false;

    bool m_initialized = false;
    bool m_userConsent = false;
    engine::AdBanner m_banner;
    std::optional<int> m_interstitial;
    std::optional<engine::AdVideo> m_rewarded;
    std::optional<TimePoint> m_lastRewardedStart;
    std::map<int, engine::ObjectId> m_native;
    std::set<engine::AdIcon> m_icons;
};

} // namespace sdk
