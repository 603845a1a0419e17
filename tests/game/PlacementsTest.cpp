// Ad placements: which requests each one makes as its object comes and goes, with a facade present.
#include "GameTestSupport.h"
#include "engine/ui/Button.h"
#include "game/services/BackToMainMenuAd.h"
#include "game/services/LoadingAd.h"
#include "game/services/LumoraAds.h"
#include "game/services/LumoraIconAd.h"
#include "game/services/LumoraNativeAd.h"
#include "game/services/MoreGames.h"
#include "game/services/PanelAds.h"
#include "game/services/PrivacyPolicyAd.h"
#include "game/services/RateUS.h"
#include "game/services/SelectionSceneAds.h"
#include "game/services/ShowAds.h"
#include "game/services/smartbbaner.h"

namespace gametest {
namespace {

/// A world with a live, initialised facade and a clean request log.
struct WithFacade : testing::Test {
    // The facade's own startup requests go into the log during the spawn and the first frame.
    // Reading the log size only after that frame keeps them out of what each test compares.
    WithFacade() {
        g.spawn<game::LumoraAds>("Ads");
        g.frames(1);
        // Nothing is erased from the log. It only grows, and this mark says how many of its first
        // entries requests() skips.
        base = g.ads.requestLog().size();
    }
    /// The requests made since the fixture was set up, as "kind placement".
    std::vector<std::string> requests() const {
        // Each entry reads like "banner 10", and hiding the banner reads "hidebanner -1". The
        // order is kept, so comparing whole lists checks the sequence of requests as well as their
        // number.
        std::vector<std::string> out;
        const auto all = g.ads.requestLog();
        for (std::size_t i = base; i < all.size(); ++i)
            out.push_back(all[i].kind + " " + std::to_string(all[i].placement));
        return out;
    }
    // Moves the mark to the end of the log, so the next requests() lists only what happens from
    // here on.
    void forget() { base = g.ads.requestLog().size(); }

    GameWorld g;
    std::size_t base = 0;
};

using Requests = std::vector<std::string>;

TEST_F(WithFacade, ShowAdsPointsTheSelectionAtItsPanelAndSendsThePanelEvent) {
    struct Case {
        const char* name;
        bool analytics;
        const char* event; ///< nullptr: none
    };
    // The object's name picks the event, and only while analytics is set. The banner is requested
    // in all six cases.
    const Case cases[] = {
        {"Succsess Panel", true, "Level_Completed0"},
        {"Fail_Panel", true, "Level_Failed0"},
        {"Pause_Panel", true, "Level_Paused0"},
        {"Time_Out_Panel", true, "Time_Out_Level0"},
        {"Fail_Panel", false, nullptr}, // banner only
        {"Shop Panel", true, nullptr},  // a name without an event
    };
    // Spawned before the first forget(), so the requests of its own activation are not counted
    // against a panel.
    game::SelectionSceneAds& selection = g.spawn<game::SelectionSceneAds>("Selection");
    // Goes up by one per case, from 10 to 15, so an index left over from the previous panel cannot
    // pass for the new one.
    int sceneIndex = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.analytics ? " with analytics" : ""));
        forget();
        // Events pile up over the cases, so each case checks by how much the list grew: by one, or
        // not at all.
        const auto eventsBefore = g.analytics.events().size();
        // The requests are expected straight after the spawn, with no frame run, so the callback's
        // fields must be set before the panel becomes active.
        g.spawn<game::ShowAds>(c.name, [&](game::ShowAds& s) {
            s.analytics = c.analytics;
            s.sceneIndex = sceneIndex;
        });
        EXPECT_EQ(selection.sceneIndex, sceneIndex);
        EXPECT_EQ(requests(), (Requests{"hidebanner -1", "banner " + std::to_string(sceneIndex)}));
        const auto events = g.analytics.events();
        ASSERT_EQ(events.size(), eventsBefore + (c.event ? 1 : 0));
        if (c.event) { EXPECT_EQ(events.back(), c.event); }
        ++sceneIndex;
    }
}

TEST_F(WithFacade, ShowAdsAndSmartbbanerRequestNothingWithoutASelectionPlacement) {
    // With a selection present this same name and flag would send Level_Failed0. Without one, the
    // panel gives up its event along with its banner.
    g.spawn<game::ShowAds>("Fail_Panel", [](game::ShowAds& s) { s.analytics = true; });
    g.spawn<game::smartbbaner>("Banner").banner();
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(g.analytics.events().empty());
}

TEST_F(WithFacade, SmartbbanerAndSelectionShareTheLastPanelsIndex) {
    game::SelectionSceneAds& selection = g.spawn<game::SelectionSceneAds>("Selection", [](game::SelectionSceneAds& s) {
        s.sceneIndex = 1;
        s.Isinterstitial = true;
    });
    // With Isinterstitial set, the interstitial comes before the banner is replaced.
    EXPECT_EQ(requests(), (Requests{"interstitial 1", "hidebanner -1", "banner 1"}));
    // banner() writes its scenenumb into the selection. Its own requests are then forgotten, and
    // the 7 shows up when the selection is activated again in place of its original 1.
    g.spawn<game::smartbbaner>("Banner", [](game::smartbbaner& b) { b.scenenumb = 7; }).banner();
    forget();
    selection.gameObject().setActive(false);
    selection.gameObject().setActive(true);
    EXPECT_EQ(requests(), (Requests{"interstitial 7", "hidebanner -1", "banner 7"}));
}

TEST_F(WithFacade, BackToMainMenuShowsAnInterstitialOnlyAfterItsFirstActivation) {
    game::BackToMainMenuAd& back =
        g.spawn<game::BackToMainMenuAd>("Menu", [](game::BackToMainMenuAd& b) { b.sceneIndex = 2; });
    EXPECT_EQ(requests(), (Requests{"hidebanner -1", "banner 2"}));
    // Two rounds show that the interstitial comes on every return, not just on the second
    // activation.
    for (int round = 0; round < 2; ++round) {
        forget();
        back.gameObject().setActive(false);
        back.gameObject().setActive(true);
        EXPECT_EQ(requests(), (Requests{"interstitial 2", "hidebanner -1", "banner 2"}));
    }
}

TEST_F(WithFacade, PanelLoadingAndPrivacyPlacementsFollowTheirPanel) {
    struct Case {
        const char* what;
        // Returns the common base type so that three unrelated placements fit one table. The
        // object is created only when the loop calls this, after forget().
        std::function<engine::Component&()> spawn;
        Requests onShow, onHide;
    };
    const std::vector<Case> cases = {
        {"panel",
         [&]() -> engine::Component& {
             // Hiding the panel swaps its banner 4 for banner 1 instead of leaving the strip
             // empty.
             return g.spawn<game::PanelAds>("P", [](game::PanelAds& p) {
                 p.PanelAdsIndex = 4;
                 p.SmartBannerIndex = 1;
             });
         },
         {"hidebanner -1", "banner 4", "interstitial 4"},
         {"hidebanner -1", "banner 1"}},
        {"loading",
         [&]() -> engine::Component& {
             return g.spawn<game::LoadingAd>("L", [](game::LoadingAd& l) { l.sceneIndex = 3; });
         },
         {"hidebanner -1", "banner 3"},
         {"hidebanner -1"}},
        {"privacy",
         [&]() -> engine::Component& {
             // The reverse of the loading case: the banner is away while the policy is shown and
             // comes back when it closes.
             return g.spawn<game::PrivacyPolicyAd>("Pp", [](game::PrivacyPolicyAd& p) { p.sceneIndex = 5; });
         },
         {"hidebanner -1"},
         {"hidebanner -1", "banner 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forget();
        engine::Component& placement = c.spawn();
        EXPECT_EQ(requests(), c.onShow);
        forget();
        placement.gameObject().setActive(false);
        EXPECT_EQ(requests(), c.onHide);
    }
    EXPECT_EQ(g.errorLines(), 0);
}

TEST_F(WithFacade, PrivacyPolicyWithIndexZeroReportsItAndStillHidesTheBanner) {
    // No callback sets sceneIndex, so it keeps its default.
    g.spawn<game::PrivacyPolicyAd>("Privacy");
    EXPECT_TRUE(g.log.contains("Add Scene Index in PrivacyPolicyAd"));
    EXPECT_EQ(requests(), (Requests{"hidebanner -1"}));
}

TEST_F(WithFacade, LoadingAdHidesTheBannerWhenDestroyed) {
    game::LoadingAd& loading = g.spawn<game::LoadingAd>("Loading");
    forget();
    g.world->destroy(loading); // the component alone: its object stays shown
    g.frames(1);
    // Going away while shown hides twice: once as it stops being active, once as it is destroyed.
    EXPECT_EQ(requests(), (Requests{"hidebanner -1", "hidebanner -1"}));
}

TEST_F(WithFacade, IconAdRefreshesEveryEightAndAHalfSecondsAndRestartsOnReentry) {
    // One period is 8 s shown and 0.5 s hidden. The checks sit just either side of each change:
    // 7.9 and 8.1 s for the hide, 8.6 s for the next show.
    game::LumoraIconAd& icon = g.spawn<game::LumoraIconAd>("Icon", [](game::LumoraIconAd& i) { i.sceneIndex = 2; });
    // Both counters are running totals over the whole test, so the expected numbers only rise.
    const auto shows = [&] { return g.ads.requests("icon", 2); };
    const auto hides = [&] { return g.ads.requests("hideicon", 2); };
    EXPECT_EQ(shows(), 1);
    g.seconds(7.9);
    EXPECT_EQ(hides(), 0);
    g.seconds(0.2); // 8.1 s
    EXPECT_EQ(hides(), 1);
    EXPECT_EQ(shows(), 1);
    g.seconds(0.5); // 8.6 s
    EXPECT_EQ(shows(), 2);

    // Leaving hides the icon and ends the refresh; coming back starts it again from zero.
    g.seconds(7.0); // 15.6 s, 7 s into the second period
    // The second period began at about 8.5 s and would hide the icon at about 16.5 s, so the
    // second hide at 15.6 s can only come from leaving.
    icon.gameObject().setActive(false);
    EXPECT_EQ(hides(), 2);
    icon.gameObject().setActive(true);
    EXPECT_EQ(shows(), 3);
    // A refresh that had survived the exit would hide the icon about 0.9 s after the return. Still
    // two hides after 7.9 s proves that the old one ended.
    g.seconds(7.9);
    EXPECT_EQ(hides(), 2);
    g.seconds(0.2);
    EXPECT_EQ(hides(), 3);
    // 8.1 s after the return falls in the half-second gap, so no icon is on screen.
    EXPECT_EQ(g.ads.iconAds().size(), 0u);

    // Destroying the icon hides it again.
    g.world->destroy(icon.gameObject());
    g.frames(1);
    EXPECT_EQ(hides(), 5); // once on leaving the hierarchy, once more when destroyed
}

TEST_F(WithFacade, NativeAdIsShownInsideItsOwnObject) {
    game::LumoraNativeAd& native =
        g.spawn<game::LumoraNativeAd>("Native", [](game::LumoraNativeAd& n) { n.sceneIndex = 8; });
    // The service keeps the host object's id under the placement number.
    EXPECT_EQ(g.ads.nativeAds().at(8), native.gameObject().id());
    native.gameObject().setActive(false);
    EXPECT_TRUE(g.ads.nativeAds().empty());
}

TEST_F(WithFacade, RateAndMoreGamesButtonsOpenTheServicesLinks) {
    engine::GameObject& rate = g.world->createObject("Rate");
    rate.addComponent<engine::Button>();
    rate.addComponent<game::RateUS>();
    engine::GameObject& more = g.world->createObject("More");
    more.addComponent<engine::Button>();
    more.addComponent<game::MoreGames>();
    // Nothing here connects the buttons. Both scripts have to do it themselves by the end of this
    // frame, before the clicks.
    g.frames(1);
    ASSERT_TRUE(rate.getComponent<engine::Button>()->click());
    ASSERT_TRUE(more.getComponent<engine::Button>()->click());
    EXPECT_EQ(g.platform.opened, (std::vector<std::string>{g.ads.rateUsLink(), g.ads.moreAppsLink()}));
    // RateUSButton was never assigned above; the script found the Button on its own object.
    EXPECT_EQ(rate.getComponent<game::RateUS>()->RateUSButton.get(), rate.getComponent<engine::Button>());
}

} // namespace
} // namespace gametest
