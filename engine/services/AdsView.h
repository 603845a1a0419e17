#pragma once
#include <compare>
#include <map>
#include <optional>
#include <set>

#include "engine/services/AdsService.h"

namespace engine {

/// The banner strip along the bottom of the screen.
struct AdBanner {
    bool visible = false;
    int placement = -1; ///< of the last banner shown, kept while hidden
};

/// A rewarded video playing, with its countdown.
struct AdVideo {
    int placement = -1;
    double secondsLeft = 0; ///< s
};

/// An icon ad drawn inside the rectangle of its host object.
struct AdIcon {
    ObjectId host = 0;
    int placement = -1;
    auto operator<=>(const AdIcon&) const = default;
};

/// What an ads service has on screen, for a front end to draw over the game, and the two answers a player
/// gives it: closing an interstitial card and skipping a rewarded video. Reads are snapshots.
class AdsView {
public:
    virtual ~AdsView() = default;
    virtual AdBanner banner() const = 0;
    /// Placement of the interstitial card on screen, if any.
    virtual std::optional<int> interstitial() const = 0;
    virtual std::optional<AdVideo> rewardedVideo() const = 0;
    /// Host object of each native ad on screen, by placement.
    virtual std::map<int, ObjectId> nativeAds() const = 0;
    virtual std::set<AdIcon> iconAds() const = 0;
    virtual void closeInterstitial() = 0;
    virtual void skipRewarded() = 0;
};

} // namespace engine
