/*
 * Drives the house ad service through its calls and checks its two outputs: the state of what is
 * on screen and the log of requests. A request the rewarded policy refuses is still counted, while
 * one that throws stays in the log marked as failed but is left out of the counts. Time comes in
 * by two separate routes: advance runs down the video being shown, and an injected clock measures
 * the gap between videos. Policy, video length and clock are set at construction.
 */
#include "sdk/ads/HouseAds.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using sdk::HouseAds;
using sdk::RewardedPolicy;
namespace rewarded = sdk::rewarded;

namespace {

/// A clock the test moves by hand.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    // The function captures this and reads now at each call, so later changes to now are seen. The
    // FakeClock must outlive the HouseAds that uses it and must not be moved.
    std::function<std::chrono::steady_clock::time_point()> source() {
        return [this] { return now; };
    }
};

} // namespace

TEST(HouseAds, RecordsRequestsByKindAndPlacementAndKeepsScreenState) {
    HouseAds ads;
    ads.initialize(true);
    ads.showBanner(3);
    ads.hideBanner();
    ads.showBanner(4);
    ads.showInterstitial(4);
    ads.showInterstitial(7);
    ads.loadRewardedVideo(6);
    ads.showNativeAd(101, 2);
    ads.showNativeAd(102, 5);
    ads.hideNativeAd(2);
    ads.showAdIcon(201, 1);
    ads.showAdIcon(202, 1);
    ads.hideAdIcon(201, 1);

    struct Count {
        const char* kind;
        int placement;
        int expected;
    };
    // Loading and showing a rewarded video are separate kinds, so the load at placement 6 leaves
    // "rewarded" at 0. Both icons sit at placement 1 and count together there.
    const Count counts[] = {
        {"init", HouseAds::kNoPlacement, 1},
        {"banner", 3, 1},
        {"banner", 4, 1},
        {"banner", 5, 0},
        {"hidebanner", -1, 1},
        {"interstitial", 4, 1},
        {"interstitial", 7, 1},
        {"loadrewarded", 6, 1},
        {"rewarded", 6, 0},
        {"native", 2, 1},
        {"native", 5, 1},
        {"hidenative", 2, 1},
        {"icon", 1, 2},
        {"hideicon", 1, 1},
        {"hideicon", 2, 0},
    };
    for (const auto& c : counts)
        EXPECT_EQ(ads.requests(c.kind, c.placement), c.expected) << c.kind << " " << c.placement;
    // Without a placement the count covers all of them: one banner at 3 and one at 4.
    EXPECT_EQ(ads.requests("banner"), 2);
    EXPECT_EQ(ads.requests("no such kind"), 0);

    const auto log = ads.requestLog();
    // One entry for each of the 13 calls above, in call order, so index 1 is the first banner and
    // index 12 the last hide.
    ASSERT_EQ(log.size(), 13u);
    // A banner belongs to no object, so its object id is 0; the icon entry below carries 201.
    EXPECT_EQ(log[1], (sdk::AdRequest{"banner", 3, 0, false}));
    EXPECT_EQ(log[12], (sdk::AdRequest{"hideicon", 1, 201, false}));

    EXPECT_TRUE(ads.initialized());
    EXPECT_TRUE(ads.userConsent());
    EXPECT_TRUE(ads.banner().visible);
    EXPECT_EQ(ads.banner().placement, 4);
    EXPECT_EQ(ads.interstitial(), 7); // the later card replaces the earlier
    ads.closeInterstitial();
    EXPECT_EQ(ads.interstitial(), std::nullopt);
    // Native ads are keyed by placement with the object id as value, so hiding placement 2 removed
    // object 101 and left 102 at 5.
    EXPECT_EQ(ads.nativeAds(), (std::map<int, engine::ObjectId>{{5, 102}}));
    // Icons are identified by object and placement together, so two can share placement 1 and
    // hiding 201 leaves 202.
    EXPECT_EQ(ads.iconAds(), (std::set<engine::AdIcon>{{202, 1}}));
}

TEST(HouseAds, RewardedVideoCountsDownAndCanBeSkipped) {
    HouseAds ads({.rewardedVideoSeconds = 5});
    EXPECT_TRUE(ads.isRewardedVideoAvailable(6));
    ads.showRewardedVideo(6);
    // Stops the test if no video is running, since the next line dereferences the result.
    ASSERT_TRUE(ads.rewardedVideo());
    EXPECT_EQ(ads.rewardedVideo()->placement, 6);
    ads.advance(2);
    ads.advance(-1); // time never runs backwards
    // 5 - 2 = 3; had the negative step been applied, this would be 4.
    EXPECT_DOUBLE_EQ(ads.rewardedVideo()->secondsLeft, 3);
    ads.showRewardedVideo(8); // one at a time: the running video stays
    EXPECT_EQ(ads.rewardedVideo()->placement, 6);
    // Takes the remaining 3 seconds to exactly 0, which is enough to end the video.
    ads.advance(3);
    EXPECT_FALSE(ads.rewardedVideo());
    EXPECT_TRUE(ads.isRewardedVideoAvailable(6));

    ads.showRewardedVideo(6);
    ads.skipRewarded();
    EXPECT_FALSE(ads.rewardedVideo());
    // Counts the two requests for placement 6; the one made for 8 while a video ran falls outside
    // this filter.
    EXPECT_EQ(ads.requests("rewarded", 6), 2);
}

TEST(HouseAds, NeverPolicyShowsNoRewardedVideo) {
    HouseAds ads({.rewardedPolicy = rewarded::Never{}});
    EXPECT_FALSE(ads.isRewardedVideoAvailable(6));
    // A refusal by policy is silent: the call returns normally and no video starts.
    ads.showRewardedVideo(6);
    EXPECT_FALSE(ads.rewardedVideo());
    EXPECT_EQ(ads.requests("rewarded", 6), 1); // asked for, even though none was shown
}

TEST(HouseAds, SpacedPolicyWaitsFromTheLastVideoShown) {
    FakeClock clock;
    // The clock is declared before ads and so destroyed after it, which keeps the captured pointer
    // valid.
    HouseAds ads({.rewardedPolicy = rewarded::Spaced{30}, .clock = clock.source()});
    EXPECT_TRUE(ads.isRewardedVideoAvailable(6)); // none shown yet
    ads.showRewardedVideo(6);
    // Skipping doesn't cancel the wait, which runs from when the video was shown.
    ads.skipRewarded();
    EXPECT_FALSE(ads.isRewardedVideoAvailable(6));

    clock.now += 29900ms;
    EXPECT_FALSE(ads.isRewardedVideoAvailable(6));
    // Had this refused request restarted the wait, it would last until 59.9 seconds and the check
    // at 30 would fail.
    ads.showRewardedVideo(6); // refused: must not restart the wait
    EXPECT_FALSE(ads.rewardedVideo());

    // 29.9 + 0.1 makes exactly 30 seconds, so the end of the wait counts as available.
    clock.now += 100ms;
    EXPECT_TRUE(ads.isRewardedVideoAvailable(6));
    ads.showRewardedVideo(6);
    EXPECT_TRUE(ads.rewardedVideo());
    EXPECT_FALSE(ads.isRewardedVideoAvailable(6));
}

TEST(HouseAds, ParsesRewardedPolicySetting) {
    struct Case {
        const char* text;
        std::optional<RewardedPolicy> expected;
    };
    // A sign is refused as text, not by value: "every:0" is a valid gap of zero, while "every:-0"
    // is not accepted although it is numerically equal.
    const Case cases[] = {
        {"always", rewarded::Always{}},
        {"never", rewarded::Never{}},
        {"every:30", rewarded::Spaced{30}},
        {"every:2.5", rewarded::Spaced{2.5}},
        {"every:0", rewarded::Spaced{0}},
        {"", std::nullopt},
        {"Always", std::nullopt},  // lower case only
        {" always", std::nullopt}, // no spaces
        {"always ", std::nullopt},
        {"every", std::nullopt},
        {"every:", std::nullopt},
        {"every:-5", std::nullopt},
        {"every:-0", std::nullopt},
        {"every:+5", std::nullopt},
        {"every:30s", std::nullopt}, // no units
        {"every:1e3", std::nullopt}, // plain decimals only
        {"every:inf", std::nullopt},
        {"every:nan", std::nullopt},
        {"every:.5", std::nullopt},
        {"every:5:5", std::nullopt},
        {"sometimes", std::nullopt},
        {"every:999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999",
         std::nullopt}, // past the range of double
    };
    for (const auto& c : cases) EXPECT_EQ(sdk::parseRewardedPolicy(c.text), c.expected) << '"' << c.text << '"';
}

TEST(HouseAds, FailingSwitchThrowsAndChangesNothing) {
    HouseAds ads;
    ads.failNext();
    // Uses try and catch rather than EXPECT_THROW because the message is checked too.
    try {
        ads.showBanner(3);
        ADD_FAILURE() << "showBanner did not throw";
    } catch (const std::runtime_error& failure) { EXPECT_STREQ(failure.what(), "house ads: service unavailable"); }
    EXPECT_FALSE(ads.banner().visible);
    ads.showBanner(4); // only the next call failed
    EXPECT_TRUE(ads.banner().visible);

    // Unlike failNext, this stays in force until it is switched off, so the whole list below
    // fails.
    ads.setFailing(true);
    // Covers queries and links as well as calls that change the screen, since a failing service
    // has to throw from those too.
    const std::vector<std::function<void()>> calls = {
        [&] { ads.initialize(true); },
        [&] { ads.showBanner(1); },
        [&] { ads.hideBanner(); },
        [&] { ads.showInterstitial(1); },
        [&] { ads.showRewardedVideo(1); },
        [&] { ads.loadRewardedVideo(1); },
        [&] { ads.isRewardedVideoAvailable(1); },
        [&] { ads.showNativeAd(9, 1); },
        [&] { ads.hideNativeAd(1); },
        [&] { ads.showAdIcon(9, 1); },
        [&] { ads.hideAdIcon(9, 1); },
        [&] { ads.rateUsLink(); },
        [&] { ads.moreAppsLink(); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](), std::runtime_error) << "call " << i;
    // Neither the failed showBanner(1) nor the failed hideBanner touched the banner shown earlier
    // at 4.
    EXPECT_EQ(ads.banner().placement, 4);
    EXPECT_FALSE(ads.initialized());
    EXPECT_FALSE(ads.rewardedVideo());
    // Banners were requested at 3, 4 and 1, and only the one at 4 went through.
    EXPECT_EQ(ads.requests("banner"), 1); // the successful one
    EXPECT_TRUE(ads.requestLog().back().failed);

    // The same object works again once the switch is off, with no need to initialize it anew.
    ads.setFailing(false);
    EXPECT_EQ(ads.rateUsLink(), "https://play.example.com/store/apps/details?id=com.stuntfall.game");
    EXPECT_EQ(ads.moreAppsLink(), "https://play.example.com/store/apps/developer?id=Stuntfall+Games");
}
