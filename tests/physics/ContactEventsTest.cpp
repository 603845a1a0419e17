// Trigger and collision events: counts, who hears them, and what deactivation and destruction do.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class ContactEventsTest : public PhysicsFixture {
protected:
    /// A static 2 m trigger cube at position, with a probe.
    ContactProbe& triggerAt(const std::string& name, const engine::Vec3& position) {
        engine::GameObject& o = object(name, position);
        box(o, {2, 2, 2}, true);
        return probe(o);
    }
    /// A dynamic body without gravity, moving at velocity.
    physics::Rigidbody& mover(const std::string& name, const engine::Vec3& position, const engine::Vec3& velocity) {
        physics::Rigidbody& rb = cube(name, position);
        rb.setUseGravity(false);
        rb.setVelocity(velocity);
        return rb;
    }
};

TEST_F(ContactEventsTest, BodyDrivenThroughAVolumeEntersOnceStaysEachStepAndExitsOnce) {
    ContactProbe& gate = triggerAt("Gate", {5, 0, 0});
    physics::Rigidbody& car = mover("Car", {0, 0, 0}, {10, 0, 0});
    ContactProbe& carProbe = probe(car.gameObject());
    int enterStep = -1, exitStep = -1;
    for (int step = 0; step < 60; ++step) {
        const int staysBefore = gate.stays;
        steps(1);
        if (gate.enters == 1 && enterStep < 0) enterStep = step;
        if (gate.exits == 1 && exitStep < 0) exitStep = step;
        const bool inside = enterStep >= 0 && exitStep < 0;
        EXPECT_EQ(gate.stays - staysBefore, inside ? 1 : 0) << "step " << step;
    }
    ASSERT_GE(enterStep, 0);
    ASSERT_GT(exitStep, enterStep);
    EXPECT_EQ(gate.enters, 1);
    EXPECT_EQ(gate.exits, 1);
    EXPECT_EQ(gate.stays, exitStep - enterStep);
    // Both sides hear every event, each told about the other side.
    EXPECT_EQ(carProbe.enters, 1);
    EXPECT_EQ(carProbe.exits, 1);
    EXPECT_EQ(carProbe.stays, gate.stays);
    EXPECT_EQ(gate.lastEnter.otherObject.get(), &car.gameObject());
    EXPECT_EQ(gate.lastEnter.otherBody.get(), &car);
    EXPECT_EQ(gate.lastEnter.otherCollider.get(), car.gameObject().getComponent<physics::BoxCollider>());
    EXPECT_EQ(carProbe.lastEnter.otherObject.get(), &gate.gameObject());
    EXPECT_EQ(carProbe.lastEnter.otherBody.get(), nullptr);
}

TEST_F(ContactEventsTest, EachColliderOfACompoundReportsAndTheBodyObjectHearsThemAll) {
    ContactProbe& gate = triggerAt("Gate", {5, 0, 0});
    engine::GameObject& car = object("Car", {0, 0, 0});
    engine::GameObject& front = object("Front", {0, 0, 0.3f}, &car);
    engine::GameObject& back = object("Back", {0, 0, -0.3f}, &car);
    box(front, {0.5f, 0.5f, 0.5f});
    box(back, {0.5f, 0.5f, 0.5f});
    auto& rb = car.addComponent<physics::Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({10, 0, 0});
    ContactProbe& carProbe = probe(car);
    ContactProbe& frontProbe = probe(front);
    steps(60);
    EXPECT_EQ(gate.enters, 2);
    EXPECT_EQ(gate.exits, 2);
    EXPECT_EQ(gate.stays % 2, 0);
    EXPECT_GT(gate.stays, 0);
    EXPECT_EQ(carProbe.enters, 2);
    EXPECT_EQ(carProbe.stays, gate.stays);
    EXPECT_EQ(frontProbe.enters, 1);
    EXPECT_EQ(frontProbe.stays, gate.stays / 2);
    EXPECT_EQ(frontProbe.lastEnter.otherObject.get(), &gate.gameObject());
}

TEST_F(ContactEventsTest, CollisionEnterOnceWhenABodyLandsOnASolidBox) {
    engine::GameObject& ground = object("Ground", {0, 0, 0});
    auto& groundBox = box(ground, {10, 1, 10});
    ContactProbe& groundProbe = probe(ground);
    physics::Rigidbody& crate = cube("Crate", {0, 3, 0});
    ContactProbe& crateProbe = probe(crate.gameObject());
    steps(100); // lands and rests
    EXPECT_EQ(groundProbe.collisions, 1);
    EXPECT_EQ(crateProbe.collisions, 1);
    EXPECT_EQ(groundProbe.lastCollision.otherObject.get(), &crate.gameObject());
    EXPECT_EQ(groundProbe.lastCollision.otherBody.get(), &crate);
    EXPECT_EQ(crateProbe.lastCollision.otherCollider.get(), &groundBox);
    EXPECT_EQ(crateProbe.lastCollision.otherBody.get(), nullptr);
    EXPECT_EQ(crateProbe.enters + crateProbe.stays, 0); // solid contacts are no trigger events
}

TEST_F(ContactEventsTest, DeactivationEndsOverlapsWithoutExitsAndReturningEntersAgain) {
    for (const bool deactivateTrigger : {false, true}) {
        SCOPED_TRACE(deactivateTrigger ? "trigger deactivated" : "body deactivated");
        ContactProbe& gate = triggerAt(deactivateTrigger ? "GateA" : "GateB", {0, 0, 0});
        physics::Rigidbody& car = mover(deactivateTrigger ? "CarA" : "CarB", {0, 0, 0}, {0, 0, 0});
        ContactProbe& carProbe = probe(car.gameObject());
        steps(3);
        ASSERT_EQ(gate.enters, 1);
        ASSERT_EQ(gate.stays, 3);
        engine::GameObject& off = deactivateTrigger ? gate.gameObject() : car.gameObject();
        off.setActive(false);
        steps(3);
        EXPECT_EQ(gate.stays, 3);
        EXPECT_EQ(carProbe.stays, 3);
        EXPECT_EQ(gate.exits + carProbe.exits, 0);
        off.setActive(true);
        steps(1);
        EXPECT_EQ(gate.enters, 2);
        EXPECT_EQ(carProbe.enters, 2);
        world->destroyImmediate(gate.gameObject());
        world->destroyImmediate(car.gameObject());
    }
}

TEST_F(ContactEventsTest, ObjectSwitchedOffByAHandlerHearsNothingMoreThatStep) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        const std::string tag = destroy ? "D" : "A";
        ContactProbe& first = triggerAt("First" + tag, {0, 0, 0});
        ContactProbe& second = triggerAt("Second" + tag, {0.2f, 0, 0});
        physics::Rigidbody& car = mover("Car" + tag, {0, 0, 0}, {0, 0, 0});
        ContactProbe& carProbe = probe(car.gameObject());
        // Counted outside the probe: a destroyed car's probe is gone once the frame ends.
        int carEnters = 0, carStays = 0;
        carProbe.onEnter = [&](const engine::Contact&) {
            ++carEnters;
            if (destroy) world->destroy(car.gameObject());
            else car.gameObject().setActive(false);
        };
        carProbe.onStay = [&](const engine::Contact&) { ++carStays; };
        steps(1); // the car enters both triggers in the same step
        EXPECT_EQ(carEnters, 1);
        EXPECT_EQ(carStays, 0);
        EXPECT_EQ(first.enters, 1); // the triggers still hear of the car
        EXPECT_EQ(second.enters, 1);
        if (!destroy) {
            steps(2);
            EXPECT_EQ(first.exits + second.exits, 0);
            EXPECT_EQ(first.stays, 1); // only the stay of the step it entered in
            world->destroyImmediate(car.gameObject());
        }
        world->destroyImmediate(first.gameObject());
        world->destroyImmediate(second.gameObject());
    }
}

TEST_F(ContactEventsTest, TriggersMeetEachOtherOnlyWhenOneBelongsToABody) {
    ContactProbe& bay = triggerAt("Bay", {0, 0, 0});
    ContactProbe& zone = triggerAt("Zone", {0.3f, 0, 0});    // a trigger without body: never meets Bay
    engine::GameObject& wall = object("Wall", {0, 0, 0.5f}); // a static solid: never meets Bay or Zone
    box(wall, {1, 1, 1});
    ContactProbe& wallProbe = probe(wall);

    engine::GameObject& car = object("Car", {0, 5, 0});
    box(car, {1, 1, 1});
    auto& rb = car.addComponent<physics::Rigidbody>();
    rb.setKinematic(true);
    engine::GameObject& sensor = object("FrontSensor", {0, 5, 0.4f}, &car);
    box(sensor, {0.3f, 0.3f, 0.3f}, true); // overlaps its own car's box: never reported
    ContactProbe& carProbe = probe(car);
    ContactProbe& sensorProbe = probe(sensor);
    steps(2);
    EXPECT_EQ(bay.enters + zone.enters + wallProbe.enters + carProbe.enters + sensorProbe.enters, 0);

    car.setPosition({0, 0, -0.4f}); // the car's box is in the bay now and so is its sensor
    steps(1);
    EXPECT_EQ(sensorProbe.enters, 3); // the bay, the zone and the wall
    EXPECT_EQ(bay.enters, 2);         // the car's box and its sensor
    EXPECT_EQ(zone.enters, 2);
    EXPECT_EQ(carProbe.enters, 4 + 1); // its box and its sensor in bay and zone, its sensor against the wall
    EXPECT_EQ(wallProbe.enters, 1);    // a body's trigger meets static colliders
    EXPECT_EQ(sensorProbe.lastEnter.otherBody.get(), nullptr);
    bool bayHeardSensor = bay.lastEnter.otherObject.get() == &sensor || bay.lastStay.otherObject.get() == &sensor;
    EXPECT_TRUE(bayHeardSensor);
    EXPECT_EQ(bay.lastStay.otherBody.get(), &rb);
}

TEST_F(ContactEventsTest, LayersChooseWhichCollidersATriggerHears) {
    // A parking bay's trigger that meets layer 0 alone, and a side volume that meets every layer; a car
    // whose body is on layer 0, with a bumper of its body and four sensors on layer 1.
    ContactProbe& bay = triggerAt("Bay", {0, 0, 0});
    bay.gameObject().getComponent<physics::BoxCollider>()->setMask(1 << 0);
    ContactProbe& side = triggerAt("Side", {0, 0, 0});
    physics::Rigidbody& car = mover("Car", {0, 0, 0}, {0, 0, 0});
    box(object("Bumper", {0, 0, 0.4f}, &car.gameObject()), {0.2f, 0.2f, 0.2f}).setLayer(1);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
        box(object("Sensor", {x, 0, 0}, &car.gameObject()), {0.1f, 0.1f, 0.1f}, true).setLayer(1);
    steps(1);
    EXPECT_EQ(bay.enters, 1);  // the body's box alone
    EXPECT_EQ(side.enters, 6); // the body's box, its bumper and every sensor
    steps(10);
    EXPECT_EQ(bay.stays, 11); // one report a step
    EXPECT_EQ(side.stays, 66);

    // A mask changed while overlapping takes effect from the next step: the rest are new arrivals.
    bay.gameObject().getComponent<physics::BoxCollider>()->setMask(-1);
    steps(1);
    EXPECT_EQ(bay.enters, 6);
    EXPECT_EQ(bay.stays, 17);
    // And back: the pairs it parts end with exits.
    bay.gameObject().getComponent<physics::BoxCollider>()->setMask(1 << 0);
    steps(1);
    EXPECT_EQ(bay.exits, 5);
    EXPECT_EQ(bay.stays, 18);
}

TEST_F(ContactEventsTest, SolidsOnLayersTheyDoNotMeetPassThroughEachOther) {
    struct Case {
        const char* what;
        int layer, mask;
        bool lands; ///< the falling cube comes to rest on the ground (layer 0, every layer)
    };
    const Case cases[] = {
        {"the default: everything meets", 0, -1, true},
        {"on another layer, meeting every layer", 3, -1, true},
        {"its mask leaves out the ground's layer", 3, ~(1 << 0), false},
        {"its mask holds nothing", 0, 0, false},
    };
    engine::GameObject& ground = object("Ground", {0, -0.5f, 0});
    box(ground, {20, 1, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics::Rigidbody& cube = this->cube("Cube", {0, 1, 0});
        auto* collider = cube.gameObject().getComponent<physics::BoxCollider>();
        collider->setLayer(c.layer);
        collider->setMask(c.mask);
        ContactProbe& probe = this->probe(cube.gameObject());
        steps(60);
        EXPECT_EQ(cube.gameObject().position().y > 0, c.lands);
        EXPECT_EQ(probe.collisions, c.lands ? 1 : 0);
        world->destroyImmediate(cube.gameObject());
    }
}

TEST_F(ContactEventsTest, KinematicAndTeleportedBodiesReportLikeAnyOther) {
    ContactProbe& gate = triggerAt("Gate", {0, 0, 0});
    physics::Rigidbody& lift = cube("Platform", {-5, 0, 0});
    lift.setKinematic(true);
    for (int i = 0; i <= 50; ++i) {
        lift.gameObject().setPosition({-5.0f + 0.2f * i, 0, 0});
        steps(1);
    }
    EXPECT_EQ(gate.enters, 1);
    EXPECT_EQ(gate.exits, 1);

    physics::Rigidbody& car = mover("Car", {0, 20, 0}, {0, 0, 0});
    car.teleport({0, 0, 0}, engine::Quat(1, 0, 0, 0));
    steps(1);
    EXPECT_EQ(gate.enters, 2);
    car.teleport({0, 20, 0}, engine::Quat(1, 0, 0, 0));
    steps(1);
    EXPECT_EQ(gate.exits, 2);
}

TEST_F(ContactEventsTest, StaticCollidersMovedOrScaledByScriptsAreMetWhereTheyAreNow) {
    physics::Rigidbody& car = mover("Car", {10, 0, 0}, {0, 0, 0});
    ContactProbe& carProbe = probe(car.gameObject());
    engine::GameObject& crane = object("Crane", {0, 0, 0});
    engine::GameObject& hook = object("Hook", {0, 0, 0}, &crane);
    box(hook, {2, 2, 2}, true);
    steps(2);
    ASSERT_EQ(carProbe.enters, 0);
    crane.setPosition({10, 0, 0}); // the parent moves: its child's trigger goes with it
    steps(1);
    EXPECT_EQ(carProbe.enters, 1);
    EXPECT_EQ(carProbe.lastEnter.otherObject.get(), &hook);

    engine::GameObject& wall = object("Wall", {0, 0, 30});
    box(wall, {1, 1, 1});
    physics::RaycastHit hit;
    steps(1);
    ASSERT_TRUE(physics.raycast({0, 10, 30}, {0, -1, 0}, 20, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    wall.setLocalScale({1, 6, 1}); // 6 m tall now: the shape is rebuilt at the new size
    steps(1);
    ASSERT_TRUE(physics.raycast({0, 10, 30}, {0, -1, 0}, 20, &hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
    EXPECT_EQ(hit.object.get(), &wall);
}

} // namespace
} // namespace physics_test
