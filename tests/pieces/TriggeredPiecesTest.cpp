// The pieces that the player car starts by driving through a trigger (barrier, breakable box, animation
// starter, ending camera), and those that scene events call (anioff, delayaniplay, soundplay), plus the
// blinking lights and the boost object.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/setpieces/Daxnewone.h"
#include "game/setpieces/animations_on.h"
#include "game/setpieces/anioff.h"
#include "game/setpieces/barier.h"
#include "game/setpieces/boxdetector.h"
#include "game/setpieces/delayaniplay.h"
#include "game/setpieces/endpartiii.h"
#include "game/setpieces/lightchager.h"
#include "game/setpieces/soundplay.h"
#include "tests/pieces/PiecesFixture.h"

namespace pieces_test {
namespace {

/// One of each trigger piece, all at the origin, and a player car and a traffic car parked away from them.
class TriggeredPiecesTest : public PiecesFixture {
public:
    // All four triggers share the origin, so a single driveThrough reaches every piece at once.
    // Each piece starts in the state opposite to the one it should cause: animators disabled,
    // particles and ending camera hidden, box pieces and drive camera shown.
    TriggeredPiecesTest() {
        engine::GameObject& barrier = trigger("Barrier", {0, 0, 0});
        barrierAnimator = &barrier.addComponent<engine::Animator>();
        barrierAnimator->setEnabled(false);
        barrier.addComponent<game::barier>();

        engine::GameObject& box = trigger("Box", {0, 0, 0});
        pieces = {&object("Piece0", {}, &box), &object("Piece1", {}, &box)};
        particles = &object("Particles", {}, &box);
        particles->setActive(false);
        attach<game::boxdetector>(box, [&](game::boxdetector& b) {
            b.boxpieces = {pieces[0], pieces[1]};
            b.particles = particles;
        });

        for (int i = 0; i < 2; ++i) {
            started[i] = &object("Hammer" + std::to_string(i)).addComponent<engine::Animator>();
            started[i]->setEnabled(false);
        }
        attach<game::animations_on>(trigger("Starter", {0, 0, 0}), [&](game::animations_on& a) {
            a.ani = {started[0], started[1]};
        });

        driveCam = &object("DriveCam");
        endingCam = &object("EndingCam");
        endingCam->setActive(false);
        attach<game::endpartiii>(trigger("End", {0, 0, 0}), [&](game::endpartiii& e) {
            e.drivecam = driveCam;
            e.endingcam = endingCam;
        });
        // The two bodies differ only in name, place and tag, so a different outcome can be put
        // down to the tag.
        player = &body("Car", {0, 0, -50});
        traffic = &body("Traffic", {0, 0, 50}, "Untagged");
    }

    // Puts the body at the origin and leaves it there; the two frames let the triggers report it.
    void driveThrough(physics::Rigidbody& rb) {
        rb.teleport({0, 0, 0}, engine::Quat(1, 0, 0, 0));
        frames(2);
    }

    engine::Animator* barrierAnimator = nullptr;
    std::vector<engine::GameObject*> pieces;
    engine::GameObject* particles = nullptr;
    engine::Animator* started[2] = {};
    engine::GameObject* driveCam = nullptr;
    engine::GameObject* endingCam = nullptr;
    physics::Rigidbody* player = nullptr;
    physics::Rigidbody* traffic = nullptr;
};

TEST_F(TriggeredPiecesTest, OnlyThePlayerStartsThem) {
    // The traffic car goes first, while everything is untouched. The half second after it would
    // also reveal a reaction that comes late.
    driveThrough(*traffic);
    seconds(0.5);
    EXPECT_FALSE(barrierAnimator->enabled());
    EXPECT_TRUE(pieces[0]->activeSelf());
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_FALSE(started[0]->enabled());
    EXPECT_TRUE(driveCam->activeSelf());

    driveThrough(*player);
    EXPECT_TRUE(barrierAnimator->enabled());
    EXPECT_FALSE(pieces[0]->activeSelf());
    EXPECT_FALSE(pieces[1]->activeSelf());
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_TRUE(started[0]->enabled());
    EXPECT_TRUE(started[1]->enabled());
    EXPECT_FALSE(driveCam->activeSelf());
    EXPECT_TRUE(endingCam->activeSelf());
}

TEST_F(TriggeredPiecesTest, BarrierAnimatesForEightSeconds) {
    driveThrough(*player);
    // Together with the two frames of driveThrough this stays just short of 8 s; the next 0.2 s
    // goes past it.
    seconds(7.9);
    EXPECT_TRUE(barrierAnimator->enabled());
    seconds(0.2);
    EXPECT_FALSE(barrierAnimator->enabled());
}

TEST_F(TriggeredPiecesTest, BrokenBoxRestoresTimeScaleOneAfterTwoRealSeconds) {
    world->time().setTimeScale(0.4f); // whatever slowed play down
    driveThrough(*player);
    // At scale 0.4, 1.9 real seconds are only 0.76 s of game time. A delay counted in game time
    // would need 5 real seconds, so the change seen after 2.1 s proves that real time is used.
    seconds(1.9);
    EXPECT_TRUE(world->findPath("/Box")->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0.4f);
    seconds(0.2);
    // The box is deactivated and not destroyed: findPath must still find it here.
    EXPECT_FALSE(world->findPath("/Box")->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1);
}

TEST_F(PiecesFixture, AnioffStopsItsAnimatorAndWithLvlHidesItsObject) {
    // The animator stops in both rounds. With lvl false the other object stays visible, with lvl
    // true it is hidden, hence the comparison with !lvl.
    for (bool lvl : {false, true}) {
        engine::GameObject& o = object("Crusher");
        // Added before anioff, so the animator is already on the object when that component comes
        // to life.
        auto& animator = o.addComponent<engine::Animator>();
        engine::GameObject& hidden = object("Hidden");
        auto& off = attach<game::anioff>(o, [&](game::anioff& a) {
            a.lvl = lvl;
            a.offgameobject = &hidden;
        });
        off.anioffcall();
        EXPECT_FALSE(animator.enabled());
        EXPECT_EQ(hidden.activeSelf(), !lvl) << lvl;
    }
}

TEST_F(PiecesFixture, DelayaniplayShowsItsObjectAgainAfterAFifthOfASecond) {
    engine::GameObject& animated = object("Animated");
    // The component sits on a different object from the one it hides, so it stays active itself
    // while it waits.
    auto& restart = attach<game::delayaniplay>(object("Restarter"), [&](game::delayaniplay& d) { d.ani = &animated; });
    world->time().setTimeScale(0.5f);
    restart.anidelaycall();
    EXPECT_FALSE(animated.activeSelf());
    seconds(0.35); // 0.175 s of game time
    EXPECT_FALSE(animated.activeSelf());
    // Now 0.45 real seconds, or 0.225 s of game time, have passed, beyond the 0.2 s delay. Counted
    // in real time, the object would already have been back at the check before.
    seconds(0.1);
    EXPECT_TRUE(animated.activeSelf());
}

TEST_F(PiecesFixture, SoundplayPlaysItsSlideUnlessItIsPlaying) {
    auto& slide = object("Slide").addComponent<engine::AudioSource>();
    slide.clip = "splash";
    auto& sound = attach<game::soundplay>(object("Ramp"), [&](game::soundplay& s) { s.slide = &slide; });
    sound.soundplayu();
    // No frame runs between the calls, so the clip cannot have ended: the second call finds it
    // playing and does not start it again.
    sound.soundplayu();
    EXPECT_EQ(slide.playCount(), 1u);
    slide.stop();
    sound.soundplayu();
    EXPECT_EQ(slide.playCount(), 2u);
}

TEST_F(PiecesFixture, LightchagerAlternatesInRealTimeRedFirst) {
    engine::GameObject& red = object("Red");
    engine::GameObject& blue = object("Blue");
    auto& lights = attach<game::lightchager>(object("Siren"), [&](game::lightchager& l) {
        l.red = &red;
        l.blue = &blue;
    });
    world->time().setTimeScale(0); // frozen play: the lights still blink
    frames(1);
    // The checks fall at about 0.45, 0.55, 1.05 and 1.55 s, so each of the last three comes
    // shortly after a switch at 0.5, 1.0 or 1.5 s. changeer is true while red shows and false
    // while blue does.
    seconds(0.45);
    EXPECT_TRUE(red.activeSelf() && blue.activeSelf()) << "nothing switched before 0.5 s";
    seconds(0.1);
    EXPECT_TRUE(red.activeSelf());
    EXPECT_FALSE(blue.activeSelf());
    EXPECT_TRUE(lights.changeer);
    seconds(0.5);
    EXPECT_FALSE(red.activeSelf());
    EXPECT_TRUE(blue.activeSelf());
    EXPECT_FALSE(lights.changeer);
    seconds(0.5);
    EXPECT_TRUE(red.activeSelf());
}

TEST_F(PiecesFixture, DaxnewoneShowsTheFirstChildOfTheBoostObject) {
    engine::GameObject& boost = object("Boost");
    boost.setTag("booost");
    engine::GameObject& flame = object("Flame", {}, &boost);
    // Hidden beforehand, so that only Daxnewone can account for the flame being active after the
    // frame.
    flame.setActive(false);
    auto& dax = object("Dax").addComponent<game::Daxnewone>();
    frames(1);
    EXPECT_EQ(dax.Bostshashka.get(), &boost);
    EXPECT_TRUE(flame.activeSelf());

    // Destroyed at once, so the tag is gone before the second component looks for it; that one
    // must log the failed search.
    world->destroyImmediate(boost);
    object("Dax2").addComponent<game::Daxnewone>();
    frames(1);
    EXPECT_TRUE(log.containsSubstring("no active object tagged \"booost\""));
}

} // namespace
} // namespace pieces_test
