/*
 * Keeps an in-memory picture of requested ads and what they put on screen. Public methods take the
 * one mutex first, while the private helpers expect it to be held already, since the mutex is not
 * recursive. Ad calls pass through accept(), which logs the request and then may throw, so the
 * state changes written after it happen only for requests that succeeded. The getters hand out
 * copies made under the lock.
 */
#include "sdk/ads/HouseAds.h"

#include <algorithm>
#include <stdexcept>

namespace sdk {

// The policy is read from m_config because the parameter has already been moved from; this relies
// on m_config being declared before m_policy. The copy exists because m_config is const while the
// policy can be switched later.
HouseAds::HouseAds(HouseAdsConfig config) : m_config(std::move(config)), m_policy(m_config.rewardedPolicy) {}

void HouseAds::throwIfFailing() {
    if (!m_failing && !m_failNext) return;
    // Cleared before the throw, so one failure uses it up, even when m_failing caused that same
    // throw.
    m_failNext = false;
    throw std::runtime_error("house ads: service unavailable");
}

void HouseAds::accept(std::string_view kind, int placement, engine::ObjectId host) {
    // The failed flag must be worked out before throwIfFailing(), which resets m_failNext. Logging
    // also comes first, so a refused request still appears in the log.
    AdRequest request{std::string(kind), placement, host, m_failing || m_failNext};
    m_requests.push_back(request);
    throwIfFailing();
}

HouseAds::TimePoint HouseAds::now() const {
    // Runs with the mutex held, so an injected clock must not call back into this object.
    return m_config.clock ? m_config.clock() : std::chrono::steady_clock::now();
}

bool HouseAds::rewardedReady() const {
    if (std::holds_alternative<rewarded::Always>(m_policy)) return true;
    if (std::holds_alternative<rewarded::Never>(m_policy)) return false;
    // Starts are recorded under every policy, so a later switch to Spaced counts from the last
    // video shown, whichever policy allowed it.
    if (!m_lastRewardedStart) return true;
    const std::chrono::duration<double> since = now() - *m_lastRewardedStart;
    // With 30 seconds of spacing and a start at 100 s, this is false at 129.9 s and true from 130
    // s on.
    return since.count() >= std::get<rewarded::Spaced>(m_policy).seconds;
}

void HouseAds::initialize(bool userConsent) {
    std::lock_guard lock(m_mutex);
    accept("init", kNoPlacement);
    m_initialized = true;
    m_userConsent = userConsent;
}

void HouseAds::showBanner(int placement) {
    std::lock_guard lock(m_mutex);
    accept("banner", placement);
    m_banner = {true, placement};
}

void HouseAds::hideBanner() {
    std::lock_guard lock(m_mutex);
    accept("hidebanner", kNoPlacement);
    // The placement of the last banner stays in m_banner; only its visibility changes.
    m_banner.visible = false;
}

void HouseAds::showInterstitial(int placement) {
    std::lock_guard lock(m_mutex);
    accept("interstitial", placement);
    m_interstitial = placement;
}

void HouseAds::showRewardedVideo(int placement) {
    std::lock_guard lock(m_mutex);
    accept("rewarded", placement);
    // Returning here still leaves a successful request in the log, and the spacing keeps running
    // from the earlier start.
    if (m_rewarded || !rewardedReady()) return;
    m_rewarded = engine::AdVideo{placement, m_config.rewardedVideoSeconds};
    // Spacing runs from the start, not the end: a 5-second video spaced at 30 can be followed 25
    // seconds after it closes.
    m_lastRewardedStart = now();
}

void HouseAds::loadRewardedVideo(int placement) {
    std::lock_guard lock(m_mutex);
    accept("loadrewarded", placement); // house videos need no loading
}

bool HouseAds::isRewardedVideoAvailable(int) {
    std::lock_guard lock(m_mutex);
    // Not logged, yet it uses up a pending failNext() like the other service calls.
    throwIfFailing();
    return rewardedReady();
}

void HouseAds::showNativeAd(engine::ObjectId host, int placement) {
    std::lock_guard lock(m_mutex);
    accept("native", placement, host);
    // One host per placement: showing again at the same placement replaces the earlier host.
    m_native[placement] = host;
}

void HouseAds::hideNativeAd(int placement) {
    std::lock_guard lock(m_mutex);
    accept("hidenative", placement);
    m_native.erase(placement);
}

void HouseAds::showAdIcon(engine::ObjectId host, int placement) {
    std::lock_guard lock(m_mutex);
    accept("icon", placement, host);
    // Keyed by host and placement together, so one host can carry several icons and a repeated
    // call adds nothing.
    m_icons.insert({host, placement});
}

void HouseAds::hideAdIcon(engine::ObjectId host, int placement) {
    std::lock_guard lock(m_mutex);
    accept("hideicon", placement, host);
    m_icons.erase({host, placement});
}

std::string HouseAds::rateUsLink() {
    std::lock_guard lock(m_mutex);
    throwIfFailing();
    return m_config.rateUsLink;
}

std::string HouseAds::moreAppsLink() {
    std::lock_guard lock(m_mutex);
    throwIfFailing();
    return m_config.moreAppsLink;
}

int HouseAds::requests(std::string_view kind, int placement) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(), [&](const AdRequest& r) {
        return !r.failed && r.kind == kind && r.placement == placement;
    }));
}

int HouseAds::requests(std::string_view kind) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(),
                                          [&](const AdRequest& r) { return !r.failed && r.kind == kind; }));
}

std::vector<AdRequest> HouseAds::requestLog() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool HouseAds::initialized() const {
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

bool HouseAds::userConsent() const {
    std::lock_guard lock(m_mutex);
    return m_userConsent;
}

engine::AdBanner HouseAds::banner() const {
    std::lock_guard lock(m_mutex);
    return m_banner;
}

std::optional<int> HouseAds::interstitial() const {
    std::lock_guard lock(m_mutex);
    return m_interstitial;
}

void HouseAds::closeInterstitial() {
    std::lock_guard lock(m_mutex);
    m_interstitial.reset();
}

std::optional<engine::AdVideo> HouseAds::rewardedVideo() const {
    std::lock_guard lock(m_mutex);
    return m_rewarded;
}

void HouseAds::advance(double dtSeconds) {
    std::lock_guard lock(m_mutex);
    if (!m_rewarded || !(dtSeconds > 0)) return; // also ignores NaN
    m_rewarded->secondsLeft -= dtSeconds;
    // A 5-second video ticked by 2 goes to 3, 1, then -1 and closes on the third tick.
    if (m_rewarded->secondsLeft <= 0) m_rewarded.reset();
}

void HouseAds::skipRewarded() {
    std::lock_guard lock(m_mutex);
    // The start time is kept, so skipping does not bring the next spaced video forward.
    m_rewarded.reset();
}

std::map<int, engine::ObjectId> HouseAds::nativeAds() const {
    std::lock_guard lock(m_mutex);
    return m_native;
}

std::set<engine::AdIcon> HouseAds::iconAds() const {
    std::lock_guard lock(m_mutex);
    return m_icons;
}

void HouseAds::failNext() {
    std::lock_guard lock(m_mutex);
    m_failNext = true;
}

void HouseAds::setFailing(bool failing) {
    std::lock_guard lock(m_mutex);
    m_failing = failing;
}

void HouseAds::setRewardedPolicy(RewardedPolicy policy) {
    std::lock_guard lock(m_mutex);
    m_policy = policy;
}

} // namespace sdk
