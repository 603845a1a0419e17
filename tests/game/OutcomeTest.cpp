// What the automation scripts cannot see of a level's outcome: sounds, the HUD panel's animator and the
// global volume on the real scene; and the level pieces on their own, as a level builder would copy them:
// the counters' edge cases, a checkpoint passed twice, the arrow's choice, the spike trap and the first
// outcome winning.
#include "GameTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/level/DaxFailScript.h"
#include "game/level/DaxParkingbarScrip.h"
#include "game/level/Pplayer.h"
#include "game/level/arrow.h"
#include "game/level/checpoint.h"
#include "game/level/coinani.h"
#include "game/level/coincalculate.h"
#include "game/level/cpgetter.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

namespace gametest {
namespace {

using game::VelPlayUI;

/// The gameplay scene with a drive under way (no garage), "sound" as given.
VelPlayUI& drive(GameWorld& g, float sound = 1) {
    g.store.setInt("First", 1);
    g.store.setInt("Carselect", 1);
    g.store.setFloat("sound", sound);
    g.load("VelPlayMenu");
    g.seconds(3);
    return *VelPlayUI::inst;
}

TEST(Outcome, CountdownWarnsInItsLastFiveSecondsAndStopsItsSoundAtTheEnd) {
    GameWorld g;
    g.store.setInt("mode", 1);
    g.store.setInt("bonus_level", 1);
    VelPlayUI& ui = drive(g);
    ui.timer = 5.2f;
    g.seconds(5.3); // the notice, then counting
    ASSERT_TRUE(ui.timerbool);
    EXPECT_TRUE(ui.timersound->isPlaying()) << ui.timer;
    g.seconds(4.6);
    EXPECT_TRUE(ui.bonuswin);
    EXPECT_FALSE(ui.timersound->isPlaying());
}

TEST(Outcome, ToggledPanelStateSurvivesAReload) {
    GameWorld g;
    VelPlayUI& ui = drive(g);
    ui.toglee();
    EXPECT_TRUE(ui.uianim->getBool("Open"));
    EXPECT_TRUE(VelPlayUI::tfunction);
    g.load("VelPlayMenu");
    VelPlayUI::inst->toglee(); // the panel was last opened: the first press closes it
    EXPECT_FALSE(VelPlayUI::inst->uianim->getBool("Open"));
    VelPlayUI::inst->toglee();
    EXPECT_TRUE(VelPlayUI::inst->uianim->getBool("Open"));
}

TEST(Outcome, LateSoundWaitsRealTimeAndOverlayWaitsGameTime) {
    GameWorld g;
    VelPlayUI& ui = drive(g);
    ui.gpsound->setActive(false);
    ui.addloading->setActive(true);
    ui.OnPause();
    ui.startgpsound();
    ui.loadinghide();
    g.seconds(2.1);
    EXPECT_TRUE(ui.gpsound->activeSelf());
    EXPECT_TRUE(ui.addloading->activeSelf()); // 2 s of game time are 2000 s while paused
    ui.OnResume();
    g.seconds(2.1);
    EXPECT_FALSE(ui.addloading->activeSelf());
}

TEST(Outcome, ReviveKeepsAMutedGameMuted) {
    for (const float sound : {1.0f, 0.0f, 0.5f}) {
        GameWorld g;
        g.store.setInt("coinsearned", 100);
        VelPlayUI& ui = drive(g, sound);
        ui.fail = 1;
        auto& fails = g.component<game::DaxFailScript>("/Revive");
        fails.revivefun();
        g.seconds(0.6);
        EXPECT_EQ(g.world->audio().volume, 0) << "the offer silences the drive";
        fails.revivefunctionality(0);
        EXPECT_EQ(g.world->audio().volume, sound == 1.0f ? 1.0f : 0.0f) << sound;
    }
}

TEST(Outcome, FirstOutcomeWins) {
    { // completed: neither the health rule's offer nor a level fail opens a panel or reports
        GameWorld g;
        VelPlayUI& ui = drive(g);
        game::DaxParkingbarScrip::inst->completecond();
        game::DaxParkingbarScrip::inst->completecond();
        g.seconds(1.5);
        game::DaxFailScript::inst->revivefun();
        game::DaxFailScript::inst->levelFail();
        g.seconds(1.5);
        EXPECT_EQ(ui.outcome(), game::DriveOutcome::Completed);
        EXPECT_FALSE(g.at("/Canvas/RevivePanel").activeSelf());
        EXPECT_FALSE(g.at("/Canvas/Fail_Panel").activeSelf());
        EXPECT_EQ(g.analytics.count("level_started_Success_1"), 1);
        EXPECT_EQ(g.analytics.count("level_started_Fail_1"), 0);
    }
    { // failed: the completion does not run and the store keeps the level
        GameWorld g;
        VelPlayUI& ui = drive(g);
        game::DaxFailScript::inst->failcall();
        game::DaxParkingbarScrip::inst->completecond();
        g.seconds(1.5);
        EXPECT_EQ(ui.outcome(), game::DriveOutcome::Failed);
        EXPECT_TRUE(g.at("/Canvas/Fail_Panel").activeSelf());
        EXPECT_FALSE(g.at("/Canvas/PointsPanel").activeSelf());
        EXPECT_EQ(g.store.getInt("level_number"), 0);
        EXPECT_EQ(g.analytics.count("level_started_Fail_1"), 1);
    }
}

/// A label with a counter on it, the first of its chain unless `next` is given.
struct Counter {
    engine::Text* label;
    game::coincalculate* counter;
};
Counter spawnCounter(GameWorld& g, const std::string& name, const std::string& text, bool finalcount = false) {
    engine::GameObject& o = g.world->createObject(name);
    o.setActive(false);
    auto& label = o.addComponent<engine::Text>();
    label.text = text;
    auto& counter = o.addComponent<game::coincalculate>();
    counter.number = &label;
    counter.finalcount = finalcount;
    return {&label, &counter};
}

TEST(Outcome, CountersCountToTheirLabelsAndHandOver) {
    struct Case {
        const char* text;
        bool finalcount;
        int levelCoins;
        const char* shownAtStart;
        int target;
        const char* shownAtEnd;
    };
    const Case cases[] = {
        {"25", false, 0, "00", 25, "25"},     // counts 1 .. 25
        {" 7 ", false, 0, "00", 7, "7"},      // blanks around a number are fine
        {"coins", false, 0, "00", 0, "00"},   // not a number: the target is 0, done at once
        {"100", true, 37, "100", 137, "137"}, // a final counter adds the level's coins
        {"-4", false, 0, "00", -4, "00"},     // a target below the start: done at once, not counting forever
        {"50", true, -20, "50", 30, "50"},    // the same for a final counter with negative level coins
    };
    for (const Case& c : cases) {
        GameWorld g;
        g.store.setInt("currentlevelcoins", c.levelCoins);
        Counter first = spawnCounter(g, "First", c.text, c.finalcount);
        Counter next = spawnCounter(g, "Next", "3");
        first.counter->coins2 = &next.label->gameObject();
        first.label->gameObject().setActive(true);
        next.label->gameObject().setActive(true);
        g.frames(1);
        EXPECT_EQ(first.label->text, c.shownAtStart) << c.text;
        EXPECT_EQ(first.counter->max, c.target) << c.text;
        first.counter->counterstartbool();
        g.seconds(1 + 0.1 * std::max(c.target, 0) + 0.5);
        EXPECT_EQ(first.label->text, c.shownAtEnd) << c.text;
        EXPECT_FALSE(first.counter->enabled()) << c.text;
        EXPECT_TRUE(next.counter->countstart) << c.text << ": the chain goes on";
    }
}

/// A box the player car stands for, tagged "Player", with a body, at the origin.
engine::GameObject& spawnCar(GameWorld& g) {
    engine::GameObject& car = g.world->createObject("Car");
    car.setTag("Player");
    car.addComponent<physics::Rigidbody>();
    car.addComponent<physics::BoxCollider>();
    return car;
}

engine::GameObject& spawnTrigger(GameWorld& g, const std::string& name, const std::string& tag, engine::Vec3 at) {
    engine::GameObject& o = g.world->createObject(name);
    o.setTag(tag);
    o.setPosition(at);
    o.addComponent<physics::BoxCollider>().setTrigger(true);
    return o;
}

TEST(Outcome, CheckpointPassedAgainRestartsItsCaption) {
    GameWorld g;
    engine::GameObject& marker = g.world->createObject("checkpoint pos");
    marker.setTag("spwan");
    engine::GameObject& caption = g.world->createObject("Caption");
    caption.setActive(false);
    engine::GameObject& cp = spawnTrigger(g, "Checkpoint", "", engine::Vec3(0, 0, 10));
    auto& getter = cp.addComponent<game::cpgetter>();
    getter.thiscp = &cp;
    getter.pointsavedtext = &caption;
    engine::GameObject& car = spawnCar(g);
    car.getComponent<physics::Rigidbody>()->setKinematic(true);
    car.setPosition(engine::Vec3(0, 0, 10));
    g.seconds(0.1);
    EXPECT_TRUE(caption.activeSelf());
    EXPECT_NEAR(marker.position().z, 10, 1e-3);
    // Raised by a reset's drop: a reset puts the car back where it passed, not sunk into the road.
    EXPECT_NEAR(marker.position().y, car.position().y + VelPlayUI::kResetDrop, 1e-3);
    car.setPosition(engine::Vec3(0, 0, 30)); // out, and back in 0.1 s after the first pass
    g.frames(2);
    car.setPosition(engine::Vec3(0.5f, 0, 10.2f));
    g.frames(2);
    EXPECT_NEAR(marker.position().x, 0.5f, 1e-3);
    g.seconds(0.15); // the first pass's 0.2 s are over, the second's not yet
    EXPECT_TRUE(cp.activeSelf());
    g.seconds(0.15);
    EXPECT_FALSE(cp.activeSelf());
    EXPECT_FALSE(caption.activeSelf());
}

TEST(Outcome, AHiddenCheckpointRevealsTheNextAndLeavesItsCoinsInTheLevel) {
    GameWorld g;
    engine::GameObject& first = g.world->createObject("First");
    first.setActive(false);
    engine::GameObject& coins = g.world->createObject("Coins", &first);
    coins.setPosition(engine::Vec3(0, 1, 12));
    engine::GameObject& second = g.world->createObject("Second");
    auto& chain = first.addComponent<game::checpoint>();
    chain.nxt = &second;
    chain.coins = &coins;
    first.setActive(true);
    EXPECT_FALSE(second.activeSelf()) << "the next checkpoint waits its turn";
    EXPECT_EQ(coins.parent(), nullptr);
    EXPECT_NEAR(coins.position().z, 12, 1e-4);
    first.setActive(false);
    EXPECT_TRUE(second.activeSelf());
    EXPECT_TRUE(coins.activeInHierarchy()) << "the coins placed on the checkpoint stay";
}

TEST(Outcome, ACoinPickedUpLeavesItsBurstAndAHiddenLevelLeavesNone) {
    GameWorld g;
    engine::GameObject& burst = g.world->createObject("Burst");
    burst.setActive(false);
    engine::GameObject& level = g.world->createObject("Level");
    engine::GameObject& coin = g.world->createObject("Coin", &level);
    coin.setPosition(engine::Vec3(3, 1, 40));
    coin.addComponent<game::coinani>().coinTemplate = &burst;
    const std::size_t before = g.world->roots().size();
    level.setActive(false);
    level.setActive(true);
    EXPECT_EQ(g.world->roots().size(), before) << "a level hidden with its coins leaves no effect";
    coin.setActive(false); // picked up
    ASSERT_EQ(g.world->roots().size(), before + 1);
    const engine::GameObject& left = *g.world->roots().back();
    EXPECT_TRUE(left.activeSelf());
    EXPECT_NEAR(glm::length(left.position() - engine::Vec3(3, 1, 40)), 0, 1e-4);
}

TEST(Outcome, ArrowTurnsToTheNearestGuidePointAndTheFirstListedWinsATie) {
    GameWorld g;
    auto& a = g.spawn<game::arrow>("Arrow");
    engine::GameObject& east = g.world->createObject("East");
    east.setTag("SavePoint1");
    east.setPosition(engine::Vec3(10, 5, 0));
    engine::GameObject& west = g.world->createObject("West");
    west.setTag("SavePoint1");
    west.setPosition(engine::Vec3(-10, 5, 0)); // as near as East: East, listed first, wins
    engine::GameObject& far = g.world->createObject("North");
    far.setTag("SavePoint1");
    far.setPosition(engine::Vec3(0, 0, 30));
    g.seconds(0.3);
    ASSERT_TRUE(a.target);
    EXPECT_NEAR(a.gameObject().forward().x, 1, 1e-3);
    east.setActive(false);
    west.setActive(false);
    g.seconds(0.3);
    EXPECT_NEAR(a.gameObject().forward().z, 1, 1e-3);
    far.setActive(false); // none left: the arrow holds its heading
    g.world->time().setTimeScale(0);
    g.seconds(0.5);
    EXPECT_NEAR(a.gameObject().forward().z, 1, 1e-3);
}

TEST(Outcome, SpikeTrapActsOnceAndHidesTheSpikeThatWasHit) {
    GameWorld g;
    engine::GameObject& failPanel = g.world->createObject("FailPanel");
    failPanel.setActive(false);
    engine::GameObject& car = spawnCar(g);
    car.setActive(false);
    auto& rule = car.addComponent<game::Pplayer>();
    rule.FailPanel = &failPanel;
    car.getComponent<physics::Rigidbody>()->setKinematic(true);
    car.setActive(true);
    engine::GameObject& hit = spawnTrigger(g, "Hit", "Sspikes", engine::Vec3(0, 0, 0));
    engine::GameObject& other = spawnTrigger(g, "Other", "Sspikes", engine::Vec3(0, 0, 50));
    g.frames(3);
    EXPECT_FALSE(hit.activeSelf());
    EXPECT_TRUE(other.activeSelf()) << "only the spike that was hit goes";
    EXPECT_TRUE(g.logged(hit.path() + ": no Animator on the spike or above it; nothing to stop"));
    hit.setActive(true);
    g.frames(3);
    EXPECT_TRUE(hit.activeSelf()) << "the trap acts once per drive";
    g.seconds(4.8);
    EXPECT_FALSE(failPanel.activeSelf());
    g.seconds(0.3);
    EXPECT_TRUE(failPanel.activeSelf());
    EXPECT_TRUE(g.logged(" level fail"));
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), 0.001f);
}

} // namespace
} // namespace gametest
