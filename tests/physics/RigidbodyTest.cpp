// Rigid bodies: constraints, kinematic switching, work done while inactive, drag, forces, frames.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics::ForceMode;
using physics::RigidbodyConstraints;

// Builds small scenes with the fixture's helpers, runs a counted number of fixed steps and
// compares pose and velocity with values worked out by hand. Most expectations rest on the two
// constants below: a step lasts 0.02 s, and gravity adds its share to the speed before the body
// moves. The tests of setters first read back what was written, then step the world to see its
// effect, so the order of setter, read and step is part of what is checked. The last test leaves
// the shared fixture aside and builds two worlds of its own.
constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FrozenRotationHoldsThroughAFallOntoASlopeAndReleaseLetsItTurn) {
    engine::GameObject& slope = object("Slope", {0, 0, 0});
    slope.setEulerAngles({0, 0, 25});
    box(slope, {40, 1, 40});
    physics::Rigidbody& rb = cube("Crate", {0, 4, 0});
    rb.setAngularVelocity({3, 1, 2}); // a spin the freeze must take away
    rb.setConstraints(RigidbodyConstraints::FreezeRotation);
    // Taken after the freeze, so both later angle checks measure from the pose the crate was
    // frozen in.
    const engine::Quat start = rb.gameObject().rotation();

    steps(100); // falls, lands on an edge of the slope and slides
    EXPECT_LT(rb.gameObject().position().y, 3.0f);
    EXPECT_LT(engine::angleBetween(start, rb.gameObject().rotation()), 0.01f);
    EXPECT_LT(glm::length(rb.angularVelocity()), 1e-4f);

    rb.setConstraints(RigidbodyConstraints::None);
    steps(50); // free to turn, it settles flat against the slope
    // The crate starts level and the slope is tilted 25 degrees, so lying flat on it means a turn
    // well above 10.
    EXPECT_GT(engine::angleBetween(start, rb.gameObject().rotation()), 10.0f);
}

TEST_F(RigidbodyTest, KinematicHoldsItsPlaceAndBecomingDynamicFallsFromRest) {
    physics::Rigidbody& rb = cube("Car", {0, 50, 0});
    steps(25);
    // 25 steps of gravity give 9.81 × 0.02 × 25 = 4.9 m/s. Without real speed here, the check for
    // rest further down would prove nothing.
    ASSERT_LT(rb.velocity().y, -4.0f); // falling fast

    rb.setKinematic(true);
    const engine::Vec3 held = rb.gameObject().position();
    steps(10); // 0.2 s
    EXPECT_EQ(rb.gameObject().position(), held);

    rb.setKinematic(false);
    // Read before a step runs: the old fall speed must already be gone when the body turns
    // dynamic, not merely be overwritten later.
    EXPECT_EQ(rb.velocity(), engine::Vec3(0));
    const int n = 25;
    steps(n);
    // From rest, each step adds g·dt to the speed before moving: the drop after n steps is g·dt²·n(n+1)/2.
    const float expectedDrop = kG * kDt * kDt * n * (n + 1) / 2;
    // For 25 steps this is 9.81 × 0.0004 × 325 = 1.275 m. The continuous formula g·t²/2 would give
    // 1.226 m, so the tolerance of 1 mm also pins the order of speed first, then position.
    EXPECT_NEAR(held.y - rb.gameObject().position().y, expectedDrop, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, -kG * kDt * n, 1e-3f);
    EXPECT_NEAR(rb.gameObject().position().x, held.x, 1e-5f);
}

// Pose, kinematic flag and constraints are written while the object is inactive and the body is
// not simulated. Activation must carry them over, which the steps afterwards show.
TEST_F(RigidbodyTest, WhatIsSetWhileInactiveHoldsOnceActive) {
    engine::GameObject& car = object("Car", {0, 0, 0});
    car.setActive(false);
    box(car, {1, 1, 1});
    auto& rb = car.addComponent<physics::Rigidbody>();
    rb.teleport({3, 10, 0}, engine::quatFromEulerDegrees({0, 90, 0}));
    rb.setKinematic(true);
    rb.setConstraints(RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(rb.isSimulated());

    car.setActive(true);
    EXPECT_TRUE(rb.isSimulated());
    steps(20);
    EXPECT_EQ(car.position(), engine::Vec3(3, 10, 0)); // still held: kinematic
    EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezeRotation);

    rb.setKinematic(false);
    // VelocityChange ignores mass, so this would be a strong spin about y if the freeze set before
    // activation had been lost.
    rb.addTorque({0, 50, 0}, ForceMode::VelocityChange);
    steps(20);
    EXPECT_LT(car.position().y, 9.5f); // dynamic now: about 0.8 m down after 0.4 s
    EXPECT_LT(engine::angleBetween(car.rotation(), engine::quatFromEulerDegrees({0, 90, 0})), 0.01f);
}

TEST_F(RigidbodyTest, VelocityAndForcesGivenWhileInactiveTakeEffectOnActivation) {
    engine::GameObject& ball = object("Ball", {0, 0, 0});
    ball.setActive(false);
    auto& rb = ball.addComponent<physics::Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(2);
    rb.setVelocity({1, 0, 0});
    rb.addForce({0, 0, 4}, ForceMode::Impulse); // +2 m/s along z at the first step
    // A velocity reads back at once even while inactive, but the pending impulse does not show in
    // it until a step has run.
    EXPECT_EQ(rb.velocity(), engine::Vec3(1, 0, 0));

    ball.setActive(true);
    steps(10);
    EXPECT_NEAR(ball.position().x, 10 * kDt * 1.0f, 1e-4f);
    // 10 × 0.02 × 2 = 0.4 m: the full distance of ten steps, so the impulse must act before the
    // body moves in the first one.
    EXPECT_NEAR(ball.position().z, 10 * kDt * 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragReducesSpeedByDragTimesStepEachStep) {
    struct Case {
        float drag;
        const char* what;
    };
    const Case cases[] = {{0, "no drag keeps the speed"},
                          {1, "light drag"},
                          {10, "the parking drag"},
                          {60, "drag times step above 1 stops the body at once"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics::Rigidbody& rb = cube(std::string("Box") + c.what, {0, 100, 0});
        rb.setUseGravity(false);
        rb.setDrag(c.drag);
        rb.setVelocity({10, 0, 0});
        steps(10);
        // Each step multiplies the speed by 1 − drag × 0.02, never below 0. Drag 1 leaves 10 ×
        // 0.98^10 = 8.17 m/s, drag 10 leaves 10 × 0.8^10 = 1.07, and drag 60 gives 1 − 1.2, which
        // is held at 0.
        const float expected = 10 * std::pow(std::max(0.0f, 1 - c.drag * kDt), 10.0f);
        EXPECT_NEAR(rb.velocity().x, expected, 1e-3f * 10);
        // The next case puts its box in the same place, so this one has to go first or the two
        // would overlap.
        world->destroyImmediate(rb.gameObject());
    }
}

TEST_F(RigidbodyTest, ForceModesGiveTheirVelocityChangeOnceAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float expectedDv; ///< m/s from 10 units on a 2 kg body
    };
    // With a 0.02 s step and 2 kg these come to 0.1, 0.2, 5 and 10 m/s. Force and Impulse divide
    // by the mass; Force and Acceleration are scaled by the step.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * kDt},
                          {ForceMode::Acceleration, 10.0f * kDt},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Earlier boxes stay in the world, so each new one starts 5 m further along x to keep
        // clear of them.
        physics::Rigidbody& rb = cube("Box" + std::to_string(i), {float(i) * 5, 0, 0}, 2.0f);
        ++i;
        rb.setUseGravity(false);
        rb.setAngularDrag(0);
        rb.addForce({5, 0, 0}, c.mode); // two calls between steps add up
        rb.addForce({5, 0, 0}, c.mode);
        EXPECT_EQ(rb.velocity().x, 0.0f); // nothing happens before the step
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f);
        steps(3);
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f); // spent: no further push
    }
}

TEST_F(RigidbodyTest, EachConstraintsWriteReplacesTheLast) {
    physics::Rigidbody& rb = cube("Box", {0, 10, 0});
    rb.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX);
    rb.setVelocity({5, 5, 5});
    steps(10);
    EXPECT_NEAR(rb.gameObject().position().y, 10.0f, 1e-5f); // no fall, no rise
    EXPECT_NEAR(rb.gameObject().position().x, 0.0f, 1e-5f);
    // z is the one position axis left free: 10 × 0.02 × 5 = 1 m.
    EXPECT_NEAR(rb.gameObject().position().z, 10 * kDt * 5, 1e-3f);

    rb.setConstraints(RigidbodyConstraints::FreezeRotation); // position free again
    EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezeRotation);
    steps(10);
    // Ten steps of free fall from rest drop it 0.22 m, to about 9.78. Had the upward 5 m/s
    // survived the freeze, the box would have risen instead.
    EXPECT_LT(rb.gameObject().position().y, 9.9f);
}

TEST_F(RigidbodyTest, LocalVelocityIsInTheObjectsOwnAxes) {
    physics::Rigidbody& rb = cube("Car", {0, 10, 0});
    rb.setUseGravity(false);
    rb.teleport({0, 10, 0}, engine::quatFromEulerDegrees({0, 90, 0})); // facing +x
    // Set after the teleport, because a teleport leaves the body at rest.
    rb.setVelocity({3, 0, 0});
    // A yaw of 90 degrees turns the object's own +z to world +x, so a world velocity along +x
    // reads as pure forward speed.
    const engine::Vec3 local = rb.localVelocity();
    EXPECT_NEAR(local.z, 3.0f, 1e-5f); // forward
    EXPECT_NEAR(local.x, 0.0f, 1e-5f);

    rb.setLocalVelocity({1, 0, 0}); // to the car's right, which is world -z
    EXPECT_NEAR(rb.velocity().z, -1.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, BodyFrozenOnEveryAxisFollowsItsMovingParent) {
    engine::GameObject& heli = object("Helicopter", {0, 20, 0});
    engine::GameObject& car = object("Car", {0, -3, 0}, &heli);
    // The offset is in the parent's space, which puts the car at a world height of 20 − 3 = 17.
    car.setLocalPosition({0, -3, 0});
    box(car, {2, 1, 4});
    auto& rb = car.addComponent<physics::Rigidbody>();
    rb.setConstraints(RigidbodyConstraints::FreezeAll);
    for (int i = 1; i <= 20; ++i) {
        // The parent moves before each step, 0.5 m at a time, so the frozen body has to take up
        // its new place step by step: 20 × 0.5 = 10 m in the end.
        heli.setPosition({0.5f * i, 20, 0});
        steps(1);
    }
    EXPECT_NEAR(car.position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(car.position().y, 17.0f, 1e-4f);
    // The body itself is there, not only the object: a ray meets it.
    physics::RaycastHit hit;
    // The ray runs from y = 30 down to y = 10. The helicopter at y = 20 has no collider, so the
    // car's box is the first thing it can meet.
    ASSERT_TRUE(physics.raycast({10, 30, 0}, {0, -1, 0}, 20, &hit));
    EXPECT_EQ(hit.object.get(), &car);
    EXPECT_EQ(hit.body.get(), &rb);
}

TEST_F(RigidbodyTest, MassAndWorldGravityAreReadableAndGravityCanBeOff) {
    physics::Rigidbody& rb = cube("Box", {0, 10, 0}, 3.0f);
    EXPECT_EQ(rb.mass(), 3.0f);
    EXPECT_EQ(rb.worldGravity(), engine::Vec3(0, -kG, 0));
    // Changed after the body was made: the body must report and use the world's current gravity,
    // not the value from its creation.
    physics.setGravity({0, -5, 0});
    EXPECT_EQ(rb.worldGravity(), engine::Vec3(0, -5, 0));
    steps(10);
    EXPECT_NEAR(rb.velocity().y, -5 * 10 * kDt, 1e-4f);
    rb.setUseGravity(false);
    const float v = rb.velocity().y;
    steps(10);
    // Switching gravity off ends the acceleration but keeps the speed already gained, here −1 m/s.
    EXPECT_NEAR(rb.velocity().y, v, 1e-5f);
}

TEST_F(RigidbodyTest, TeleportPlacesTheBodyAtRest) {
    physics::Rigidbody& rb = cube("Car", {0, 10, 0});
    rb.setVelocity({20, 0, 0});
    rb.addForce({0, 1000, 0}); // pending: dropped by the teleport
    rb.teleport({-5, 30, 2}, engine::quatFromEulerDegrees({0, 45, 0}));
    EXPECT_EQ(rb.velocity(), engine::Vec3(0));
    EXPECT_EQ(rb.gameObject().position(), engine::Vec3(-5, 30, 2));
    steps(1);
    // Exactly one step of gravity, 0.196 m/s downwards. Any rest of the upward force would show up
    // here.
    EXPECT_NEAR(rb.velocity().y, -kG * kDt, 1e-4f);
    EXPECT_NEAR(rb.gameObject().position().x, -5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MovingTheObjectFromAScriptMovesTheBody) {
    physics::Rigidbody& rb = cube("Box", {0, 10, 0});
    rb.setUseGravity(false);
    rb.setVelocity({1, 0, 0});
    steps(5);
    rb.gameObject().setPosition({50, 10, 0});
    steps(5);
    // Unlike a teleport, a plain setPosition keeps the velocity: five more steps at 1 m/s add 0.1
    // m to the new x.
    EXPECT_NEAR(rb.gameObject().position().x, 50 + 5 * kDt, 1e-4f); // moved, velocity kept
}

/// The same world built twice and run for 3 s ends bit for bit the same.
TEST(RigidbodyDeterminism, SameSceneAndInputGiveTheSameMotion) {
    auto run = [] {
        // A fixture made by hand gives each run its own fresh world. TestBody is pure virtual in
        // gtest's Test, so it needs an empty body before the struct can be created.
        struct Run : PhysicsFixture {
            void TestBody() override {}
        } r;
        engine::GameObject& ground = r.world->createObject("Ground");
        auto& g = ground.addComponent<physics::BoxCollider>();
        g.setSize({50, 1, 50});
        // Positions are copied out because the world and the bodies in it are gone once the lambda
        // returns.
        std::vector<engine::Vec3> out;
        std::vector<physics::Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& o = r.world->createObject("Box" + std::to_string(i));
            // Each box is higher, shifted sideways and turned further than the last, so they
            // strike and topple one another instead of stacking neatly. Contacts are where a
            // dependence on order would show.
            o.setPosition({0.3f * i, 2.0f + 1.1f * i, 0.2f * i});
            o.setEulerAngles({10.0f * i, 20.0f * i, 5.0f * i});
            o.addComponent<physics::BoxCollider>();
            bodies.push_back(&o.addComponent<physics::Rigidbody>());
        }
        for (int i = 0; i < 150; ++i) r.world->frame(engine::Time::kFixedStep);
        for (auto* b : bodies) out.push_back(b->gameObject().position());
        return out;
    };
    // Exact comparison on purpose: a tolerance would hide the small differences this test is
    // looking for.
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace physics_test
