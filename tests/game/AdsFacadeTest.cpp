// The ads facade: a failing or absent service never reaches the game, the reward pays only on the
// service's "available", and a missing facade means no request rather than a crash.
#include <functional>

#include "GameTestSupport.h"
#include "game/core/Keys.h"
#include "game/menu/VelHCI.h"
#include "game/services/LoadingAd.h"
#include "game/services/LumoraAds.h"
#include "game/services/LumoraIconAd.h"
#include "game/services/LumoraNativeAd.h"
#include "game/services/PanelAds.h"
#include "game/services/PrivacyPolicyAd.h"
#include "game/services/SelectionSceneAds.h"
#include "game/services/ShowSmartBanner.h"

namespace gametest {
namespace {

using game::LumoraAds;

// Each operation runs against a failing service; the exception has to stop inside the facade and
// leave a single error line.
TEST(AdsFacade, EveryOperationCatchesAFailingServiceAndLogsItsMessage) {
    GameWorld g;
    LumoraAds& ads = g.spawn<LumoraAds>("Ads");
    engine::GameObject& host = g.world->createObject("Host");
    // The facade's first frame makes its own init and hide-banner requests, so it runs while the
    // service still works.
    g.frames(1);
    // The name is more than a label: it is matched against the log text below, so it has to equal
    // the name the facade writes for that operation.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"ShowSmartBanner", [&] { ads.ShowSmartBanner(1); }},
        {"HideBanner", [&] { ads.HideBanner(); }},
        {"ShowInterstitial", [&] { ads.ShowInterstitial(1); }},
        {"ShowRewardedVideo", [&] { ads.ShowRewardedVideo(6); }},
        {"LoadRewardedVideo", [&] { ads.LoadRewardedVideo(6); }},
        {"ShowNativeAd", [&] { ads.ShowNativeAd(host, 2); }},
        {"HideNativeAd", [&] { ads.HideNativeAd(2); }},
        {"ShowAdIcon", [&] { ads.ShowAdIcon(host, 3); }},
        {"HideAdIcon", [&] { ads.HideAdIcon(host, 3); }},
        {"MoreAppsShowAdIcon", [&] { ads.MoreAppsShowAdIcon(host, 3); }},
        {"MoreAppsHideAdIcon", [&] { ads.MoreAppsHideAdIcon(host, 3); }},
        {"RateUs", [&] { ads.RateUs(); }},
        {"MoreApps", [&] { ads.MoreApps(); }},
        {"IsRewardedVideoAvailable", [&] { EXPECT_FALSE(ads.IsRewardedVideoAvailable(6)); }},
    };
    g.ads.setFailing(true);
    for (const auto& [name, call] : operations) {
        SCOPED_TRACE(name);
        // Clearing here makes the count of one error line apply to this operation alone, not to
        // the ones before it.
        g.log.clear();
        EXPECT_NO_THROW(call());
        EXPECT_EQ(g.errorLines(), 1);
        EXPECT_TRUE(
            g.log.containsSubstring(std::string("LumoraAds.") + name + " failed: house ads: service unavailable"));
        // Every operation but the availability question names itself in the debug log.
        EXPECT_EQ(g.log.contains(name), std::string_view(name) != "IsRewardedVideoAvailable");
    }
    // RateUs and MoreApps ran above as well, so an empty list shows that no failed call went on to
    // open something through the platform.
    EXPECT_TRUE(g.platform.opened.empty());
}

TEST(AdsFacade, RewardPaysThirtyPerPressOnlyWhileAVideoIsAvailable) {
    GameWorld g;
    g.load("VelUser");
    game::VelHCI& menu = g.first<game::VelHCI>();
    // Set after load has already run the menu's first frame, so the balance changes in the store
    // while the label keeps the 0 it started with.
    g.store.setInt("coinsearned", 5);
    menu.rewardes();
    menu.rewardes();
    // 5 to start with, plus 30 for each of two presses.
    EXPECT_EQ(g.store.getInt("coinsearned"), 65);
    EXPECT_EQ(g.component<engine::Text>("/Canvas/CoinBar/Cashin").text, "0"); // the label waits for the next menu start

    g.ads.setRewardedPolicy(sdk::rewarded::Never{});
    menu.rewardes();
    EXPECT_EQ(g.store.getInt("coinsearned"), 65);

    // A service failing on the question pays nothing and stops nothing.
    g.ads.setRewardedPolicy(sdk::rewarded::Always{});
    // The policy is back at Always, so the failure alone can be what withholds the reward.
    g.ads.setFailing(true);
    menu.rewardes();
    EXPECT_EQ(g.store.getInt("coinsearned"), 65);

    // A balance near the limit stays at the limit instead of wrapping negative.
    g.ads.setFailing(false);
    // This is 7 below the largest 32-bit int, so adding 30 would overflow; the balance has to stop
    // at 2147483647.
    g.store.setInt("coinsearned", 2147483640);
    menu.rewardes();
    EXPECT_EQ(g.store.getInt("coinsearned"), 2147483647);
}

TEST(AdsFacade, WithoutAServiceNothingIsRequestedAndNoRewardIsPaid) {
    // The world gets a null ads service, but g.ads still exists beside it, so its request log can
    // show that nothing reached it.
    GameWorld g({.withAds = false});
    g.load("VelUser");
    g.first<game::VelHCI>().rewardes();
    g.first<game::VelHCI>().OnQuit(); // a panel with ads
    g.frames(2);
    EXPECT_EQ(g.store.getInt("coinsearned"), 0);
    EXPECT_TRUE(g.ads.requestLog().empty());
    EXPECT_EQ(g.errorLines(), 0);
}

// Here the service is present and no LumoraAds is spawned, so placements and reward have to cope
// with finding no facade.
TEST(AdsFacade, WithoutAFacadePlacementsAndTheRewardRequestNothing) {
    GameWorld g;
    engine::GameObject& panel = g.world->createObject("Panel");
    // Kept inactive while the components are added, so they come alive together, with sceneIndex
    // already set, when the panel is activated.
    panel.setActive(false);
    panel.addComponent<game::ShowSmartBanner>();
    panel.addComponent<game::PanelAds>();
    panel.addComponent<game::LoadingAd>();
    panel.addComponent<game::PrivacyPolicyAd>().sceneIndex = 4;
    panel.addComponent<game::LumoraIconAd>();
    panel.addComponent<game::LumoraNativeAd>();
    panel.addComponent<game::SelectionSceneAds>();
    game::VelHCI& menu = g.spawn<game::VelHCI>("Menu");
    panel.setActive(true);
    // 10 s is 600 frames of 1/60 s.
    g.seconds(10); // through an icon refresh
    // Hiding and then destroying the panel takes the placements through their shutdown without a
    // facade too.
    panel.setActive(false);
    menu.rewardes();
    g.world->destroy(panel);
    g.frames(1);
    EXPECT_TRUE(g.ads.requestLog().empty());
    EXPECT_EQ(g.store.getInt("coinsearned"), 0);
    EXPECT_EQ(g.errorLines(), 0);
}

TEST(AdsFacade, InstanceFallsBackToAFacadeInTheSceneWhenNoneIsRegistered) {
    GameWorld g;
    EXPECT_EQ(LumoraAds::Instance(*g.world), nullptr);
    LumoraAds& ads = g.spawn<LumoraAds>("Ads");
    EXPECT_EQ(LumoraAds::Instance(*g.world), &ads);
    // Drops the registered pointer while the component stays in the world, so the next call can
    // find it only by searching the scene.
    LumoraAds::_instance = nullptr;
    EXPECT_EQ(LumoraAds::Instance(*g.world), &ads);
}

TEST(AdsFacade, FirstFrameInitialisesWithTheConsentFlagThenHidesTheBanner) {
    GameWorld g;
    // The setup callback runs before the object is activated, so the consent flag is in place when
    // the first frame sends init.
    g.spawn<LumoraAds>("Ads", [](LumoraAds& a) { a.userConsent = true; });
    g.frames(1);
    // ASSERT, not EXPECT: the test has to stop here if the log is short, because the next lines
    // index entries 0 and 1.
    ASSERT_GE(g.ads.requestLog().size(), 2u);
    EXPECT_EQ(g.ads.requestLog()[0].kind, "init");
    EXPECT_EQ(g.ads.requestLog()[1].kind, "hidebanner");
    EXPECT_TRUE(g.ads.userConsent());
}

} // namespace
} // namespace gametest
