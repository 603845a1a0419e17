// The shipped menu scene and what only code can reach of it: the scene's starting state that the menu
// relies on, the Next flag that a level end leaves behind, and the one ads facade that outlives scenes.
#include "GameTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/Keys.h"
#include "game/menu/VelHCI.h"
#include "game/services/LumoraAds.h"

namespace gametest {
namespace {

using game::VelHCI;

TEST(MenuScene, StartsLockedWithOnlyTheMainPanelShown) {
    GameWorld g;
    ASSERT_TRUE(g.world->loadSceneNow("VelUser")); // before the menu's first frame has unlocked anything
    VelHCI& menu = g.first<VelHCI>();

    const std::vector<
        std::pair<const std::vector<engine::Ref<engine::Button>>*, const std::vector<engine::Ref<engine::GameObject>>*>>
        modes = {{&menu.LevelNum, &menu.Rampslevelsimg},
                 {&menu.levelnum2, &menu.stuntsimg},
                 {&menu.levelnum3, &menu.deadlyimg}};
    for (const auto& [buttons, locks] : modes) {
        ASSERT_EQ(buttons->size(), 15u);
        ASSERT_EQ(locks->size(), 15u);
        for (int i = 0; i < 15; ++i) {
            SCOPED_TRACE(i);
            const engine::Button& button = *(*buttons)[i];
            EXPECT_FALSE(button.interactable);
            EXPECT_TRUE((*locks)[i]->activeSelf());
            // Each level button plays its own level.
            ASSERT_EQ(button.onClick.size(), 1u);
            EXPECT_EQ(button.onClick[0].op, "LevelSelection");
            EXPECT_EQ(std::get<int>(button.onClick[0].arg), i);
            EXPECT_EQ(button.onClick[0].target.get(), &menu);
        }
    }
    EXPECT_FALSE(menu.impossible1->interactable);
    EXPECT_FALSE(menu.deadly2->interactable);
    EXPECT_TRUE(menu.btn1->activeSelf());
    EXPECT_TRUE(menu.btn2->activeSelf());
    EXPECT_TRUE(menu.MainPanel->activeInHierarchy());
    for (const auto* hidden : {&menu.modeSelection, &menu.Ramptrack, &menu.Impossibletrack, &menu.deadlylvlpanel,
                               &menu.LoadingPanel, &menu.QuitPanel})
        EXPECT_FALSE((*hidden)->activeInHierarchy()) << (*hidden)->path();
    EXPECT_LT(menu.loadingbar->value(), VelHCI::kLoadingTarget);
    EXPECT_GE(menu.loadingbar->maxValue, VelHCI::kLoadingTarget);
    // Every reference the menu uses is filled.
    for (const auto* ref : {&menu.soundoffbtn, &menu.soundonbtnb, &menu.soundoffbtn1, &menu.soundonbtnb1})
        EXPECT_TRUE(*ref);
    EXPECT_TRUE(menu.Cashin && menu.soundd && menu.musicc && menu.music);
    EXPECT_EQ(menu.music->clip, "menu_music");
}

struct NextCase {
    int storedMode;
    const char* openList; ///< path of the list expected open, or nullptr for none
};

TEST(MenuScene, NextFlagOpensTheLevelListOfTheStoredMode) {
    const NextCase cases[] = {
        {0, "/Canvas/Ramptrack"},
        {1, "/Canvas/Impossibletrack"},
        {2, "/Canvas/Deadlytrack"},
        {3, nullptr}, // no such mode: stays on the main panel
        {-1, nullptr},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.storedMode);
        GameWorld g;
        g.store.setInt("mode", c.storedMode);
        game::VelPlayUI::isnextClick = true;
        g.load("VelUser");
        EXPECT_EQ(g.at("/Canvas/MainPanel").activeSelf(), c.openList == nullptr);
        for (const char* list : {"/Canvas/Ramptrack", "/Canvas/Impossibletrack", "/Canvas/Deadlytrack"})
            EXPECT_EQ(g.at(list).activeSelf(), c.openList && std::string_view(list) == c.openList) << list;
    }
}

TEST(MenuScene, HomeFromGameplayClearsTheNextFlagSoTheMenuOpensAtTheMainPanel) {
    GameWorld g;
    g.store.setInt("mode", 1);
    game::VelPlayUI::isnextClick = true;
    g.load("VelPlayMenu");
    ASSERT_TRUE(g.component<engine::Button>("/Canvas/controlbtns/Back").click());
    g.frames(2);
    ASSERT_EQ(g.world->sceneName(), "VelUser");
    EXPECT_FALSE(game::VelPlayUI::isnextClick);
    EXPECT_TRUE(g.at("/Canvas/MainPanel").activeSelf());
    EXPECT_FALSE(g.at("/Canvas/Impossibletrack").activeSelf());
}

TEST(MenuScene, StoredSoundBecomesTheGlobalVolume) {
    struct Case {
        float stored;
        float volume;
    };
    const Case cases[] = {
        {1.0f, 1.0f},  {0.0f, 0.0f}, {0.5f, 0.5f}, // applied unchanged
        {7.0f, 1.0f},                              // out of range: held at the nearer end
        {-2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameWorld g;
        g.store.setInt("First", 1);
        g.store.setFloat("sound", c.stored);
        g.world->audio().volume = 0.25f;
        g.load("VelUser");
        EXPECT_FLOAT_EQ(g.world->audio().volume, c.volume);
        // The switch turns anything but 0.0 off, and sets the volume to what it stores.
        g.first<VelHCI>().soundfun();
        EXPECT_FLOAT_EQ(g.world->audio().volume, c.stored == 0.0f ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(g.store.getFloat("sound"), g.world->audio().volume);
    }
}

TEST(MenuScene, OneAdsFacadeServesEveryScene) {
    GameWorld g;
    g.load("Splash");
    game::LumoraAds* facade = game::LumoraAds::_instance.get();
    ASSERT_NE(facade, nullptr);
    for (const char* scene : {"VelUser", "VelPlayMenu", "VelUser"}) {
        SCOPED_TRACE(scene);
        g.load(scene);
        g.frames(1); // the duplicate's removal is done at the end of the frame
        EXPECT_EQ(game::LumoraAds::_instance.get(), facade);
        EXPECT_EQ(g.world->findComponents(typeid(game::LumoraAds), false).size(), 1u);
    }
    // The service was initialised once, by the first facade only.
    EXPECT_EQ(g.ads.requests("init", sdk::HouseAds::kNoPlacement), 1);
}

TEST(MenuScene, SplashShowsABannerAndMovesOnToTheMenuAfterSixSeconds) {
    GameWorld g;
    g.load("Splash");
    EXPECT_TRUE(g.ads.banner().visible);
    g.seconds(5.9);
    EXPECT_EQ(g.world->sceneName(), "Splash");
    g.seconds(0.2);
    EXPECT_EQ(g.world->sceneName(), "VelUser");
}

} // namespace
} // namespace gametest
