// NOS pickups: the two-second boost along the pickup's own forward axis, the yaw lock, the effects, the
// chase camera's drift, and pickups that overlap in time.
#include "game/vehicle/nos.h"

#include "engine/render/MotionBlur.h"
#include "tests/pieces/PiecesFixture.h"
#include "vehiclekit/VehicleCamera.h"

namespace pieces_test {
namespace {

using physics::RigidbodyConstraints;

// Drives a car into nitro pickups and follows the boost from entry to the scheduled switch-off.
// The car, the chase camera, its blur and the three "part" objects are shared by the pickups of a
// test, while each pickup has its own effect object, used here as the sign that it is boosting.
// Entry is noticed in a physics step, so a test teleports the car and then runs frames before it
// checks anything. Pushing the car and moving the camera go on over time, which is why overlapping
// pickups add up.
class NosTest : public PiecesFixture {
public:
    NosTest() {
        engine::GameObject& camObject = object("DriveCam");
        chase = &camObject.addComponent<vehiclekit::VehicleCamera>();
        blur = &camObject.addComponent<engine::MotionBlur>();
        blur->setEnabled(false);
        engine::GameObject& brisko = object("brisko_nitro");
        for (int i = 0; i < 3; ++i) object("part" + std::to_string(i), {}, &brisko).setActive(false);
        // Far from the places where pickups are put, so nothing is triggered until a test moves
        // the car.
        car = &body("Car", {0, 0, -50});
    }

    /// A pickup at x along the track, facing +X (turned 90° from the car's heading +Z).
    game::nos& pickup(const std::string& name, float x) {
        engine::GameObject& o = trigger(name, {x, 0, 0});
        o.setEulerAngles({0, 90, 0});
        engine::GameObject& effect = object(name + "Effect");
        effect.setActive(false);
        return attach<game::nos>(o, [&](game::nos& n) {
            // Gives 1000 × 0.02 = 20 m/s² of acceleration, the 20 used in the sums of the tests
            // below.
            n.boostspeed = 1000;
            n.cam = chase;
            n.nitroeffect = &effect;
            n.drivecam = &chase->gameObject();
        });
    }

    /// Puts the car at rest inside a pickup; the entry is seen at the next physics step.
    void driveInto(const game::nos& pickup) {
        // The teleport also clears the velocity, so speed measured afterwards comes from the boost
        // alone. The rotation is the identity, with w first.
        car->teleport(pickup.gameObject().position(), engine::Quat(1, 0, 0, 0));
        // A frame is shorter than the 0.02 s physics step, so a single one may contain no step;
        // two do.
        frames(2);
    }
    void leave() {
        car->teleport({0, 0, -50}, engine::Quat(1, 0, 0, 0));
        frames(2);
    }

    bool partsShown() const {
        // Needs "brisko_nitro" to exist with its three children. A test that destroys it must not
        // call this.
        engine::GameObject* brisko = world->find("brisko_nitro");
        return brisko->child(0)->activeSelf() && brisko->child(1)->activeSelf() && brisko->child(2)->activeSelf();
    }
    bool boosting(const game::nos& n) const { return n.nitroeffect->activeSelf(); }

    vehiclekit::VehicleCamera* chase = nullptr;
    engine::MotionBlur* blur = nullptr;
    physics::Rigidbody* car = nullptr;
};

TEST_F(NosTest, BoostsAlongThePickupsForwardAxisForTwoSecondsThenSwitchesEverythingOff) {
    game::nos& n = pickup("Pickup", 0);
    driveInto(n);
    EXPECT_TRUE(boosting(n));
    EXPECT_TRUE(partsShown());
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(car->constraints(), RigidbodyConstraints::FreezeRotationY);
    EXPECT_TRUE(n.gameObject().activeSelf()) << "the pickup stays for the next pass";

    seconds(1.9);
    EXPECT_TRUE(boosting(n));
    // "running" is logged by the switch-off, not by the entry, so its count tells how many
    // switch-offs have run.
    EXPECT_FALSE(logged("running"));
    seconds(0.2);
    EXPECT_FALSE(boosting(n));
    EXPECT_FALSE(partsShown());
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(car->constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(count("running"), 1);

    // boostspeed 1000 for 2 s gains 1000 × 0.02 × 2 = 40 m/s, along the pickup's +X, not the car's +Z.
    const engine::Vec3 v = car->velocity();
    // By now the car has long left the pickup, so the push does not depend on staying inside it.
    EXPECT_NEAR(v.x, 40, 1.5);
    EXPECT_NEAR(v.z, 0, 0.01);
    seconds(1);
    EXPECT_NEAR(car->velocity().x, v.x, 0.01) << "no push after the boost";
}

TEST_F(NosTest, ChaseCameraWidensAtTwoPerSecondThenNarrowsAtAQuarter) {
    game::nos& n = pickup("Pickup", 0);
    // The sums below start from this default, and 6 is also where the narrowing stops.
    ASSERT_FLOAT_EQ(chase->followDistance, 6);
    seconds(1);
    EXPECT_FLOAT_EQ(chase->followDistance, 6) << "idle at 6: nothing to narrow";
    driveInto(n);
    const float atEntry = chase->followDistance;
    seconds(1);
    EXPECT_NEAR(chase->followDistance - atEntry, 2, 0.05);
    seconds(1.2);
    const float widest = chase->followDistance;
    // The boost ended about 0.2 s before this reading. The narrowing since then, about 0.05, fits
    // in the tolerance.
    EXPECT_NEAR(widest, 6 + 2 * 2, 0.1);
    seconds(4);
    // 4 s at 0.25 per second take off 1, from about 10 to about 9, so the floor of 6 does not
    // interfere.
    EXPECT_NEAR(chase->followDistance, widest - 0.25f * 4, 0.02);
}

TEST_F(NosTest, ASecondEntryDuringTheBoostSchedulesASecondSwitchOff) {
    game::nos& n = pickup("Pickup", 0);
    driveInto(n);
    seconds(1);
    // The car has to be out of the pickup before it can enter again.
    leave();
    driveInto(n); // about 1 s after the first entry
    // With the frames of leaving and returning, this is just under 2 s after the first entry.
    seconds(0.9);
    EXPECT_TRUE(boosting(n));
    seconds(0.2);
    EXPECT_FALSE(boosting(n)) << "the boost still ends 2 s after the first entry";
    EXPECT_EQ(count("running"), 1);
    const float speed = car->velocity().x;
    seconds(1);
    EXPECT_EQ(count("running"), 2) << "the later call repeats the switch-off";
    // The second switch-off must only repeat its work: it gives no new push and leaves the
    // constraints free.
    EXPECT_NEAR(car->velocity().x, speed, 0.01);
    EXPECT_EQ(car->constraints(), RigidbodyConstraints::None);
}

TEST_F(NosTest, TwoPickupsAddUpAndTheFirstToEndReleasesTheYawLock) {
    game::nos& first = pickup("First", 0);
    game::nos& second = pickup("Second", 20);
    driveInto(first);
    seconds(1);
    // Clears the speed but not the first pickup's boost, which goes on pushing from a distance.
    car->teleport(second.gameObject().position(), engine::Quat(1, 0, 0, 0)); // at rest again
    frames(2);
    ASSERT_TRUE(boosting(first));
    ASSERT_TRUE(boosting(second));
    const float before = car->velocity().x;
    const float cam = chase->followDistance;
    seconds(0.5);
    // Two boosts of 20 m/s² for 0.5 s add 20 m/s.
    EXPECT_NEAR(car->velocity().x - before, 2 * 20 * 0.5, 1.5) << "both accelerations at once";
    EXPECT_NEAR(chase->followDistance - cam, 2 * 2 * 0.5, 0.05) << "each pickup widens the camera";

    seconds(0.6); // the first pickup's boost is over
    EXPECT_FALSE(boosting(first));
    EXPECT_TRUE(boosting(second));
    // The lock belongs to the car and is not counted per pickup, so the first switch-off clears it
    // for both.
    EXPECT_EQ(car->constraints(), RigidbodyConstraints::None) << "released while the second still boosts";
    const float single = car->velocity().x;
    chase->followDistance = 8; // clear of both ends of the drift
    seconds(0.5);
    EXPECT_NEAR(car->velocity().x - single, 20 * 0.5, 1);
    // The finished pickup keeps narrowing while the other widens: (2 − 0.25) × 0.5 = 0.875.
    EXPECT_NEAR(chase->followDistance - 8, (2 - 0.25) * 0.5, 0.05) << "one widens, the idle one narrows";

    seconds(1);
    ASSERT_FALSE(boosting(second));
    const float wide = chase->followDistance;
    seconds(2);
    // Each idle pickup takes off 0.25 per second by itself: 2 × 0.25 × 2 = 1.
    EXPECT_NEAR(wide - chase->followDistance, 2 * 0.25 * 2, 0.02) << "two idle pickups narrow twice as fast";
}

TEST_F(NosTest, OnlyThePlayerSetsItOff) {
    game::nos& n = pickup("Pickup", 0);
    // Placed in the pickup just as the car would be; its tag "Untagged" is what must keep the
    // boost from starting.
    physics::Rigidbody& traffic = body("Traffic", {0, 0, 50}, "Untagged");
    traffic.teleport(n.gameObject().position(), engine::Quat(1, 0, 0, 0));
    seconds(1);
    EXPECT_FALSE(boosting(n));
    EXPECT_FALSE(partsShown());
    EXPECT_FALSE(blur->enabled());
    EXPECT_EQ(traffic.constraints(), RigidbodyConstraints::None);
    EXPECT_FLOAT_EQ(glm::length(traffic.velocity()), 0);
}

TEST_F(NosTest, MissingEffectObjectsAndBodyAreLoggedAndSkipped) {
    world->destroyImmediate(*world->find("brisko_nitro"));
    world->destroy(*blur);
    game::nos& n = pickup("Pickup", 0);
    // A car whose collider tagged "Player" sits on a child object without a body of its own.
    engine::GameObject& shell = object("Shell", {0, 0, 50});
    shell.addComponent<physics::Rigidbody>().setUseGravity(false);
    engine::GameObject& hull = object("Hull", {0, 0, 50}, &shell);
    hull.setTag("Player");
    hull.addComponent<physics::BoxCollider>();
    frames(1);
    // Moves the parent's body; the tagged hull is carried along as its child and enters the
    // pickup.
    shell.getComponent<physics::Rigidbody>()->teleport({0, 0, 0}, engine::Quat(1, 0, 0, 0));
    frames(2);

    // Missing pieces do not stop the rest: the effect still shows, and the switch-off below still
    // runs once.
    EXPECT_TRUE(boosting(n));
    EXPECT_TRUE(log.containsSubstring("no active \"brisko_nitro\" with a child 0"));
    EXPECT_TRUE(log.containsSubstring("has no MotionBlur"));
    EXPECT_TRUE(log.containsSubstring("/Shell/Hull has no Rigidbody"));
    seconds(2.1);
    EXPECT_FALSE(boosting(n));
    EXPECT_EQ(count("running"), 1);
    // The push is looked up on the tagged object itself, not on its parent, so the shell's body
    // stays at rest.
    EXPECT_FLOAT_EQ(glm::length(shell.getComponent<physics::Rigidbody>()->velocity()), 0);
}

} // namespace
} // namespace pieces_test
