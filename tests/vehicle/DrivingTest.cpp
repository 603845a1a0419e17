// Driving the proving-ground car: speed limit, gears, the ramp jump, triggers on the road.
#include <algorithm>
#include <cmath>

#include "ProvingGround.h"

namespace vehicle_test {
namespace {

// Each test holds controls, steps the proving ground with drive and reads the car's state, either
// after the run or in a callback that sees it step by step. A held control keeps its value until
// it is set again, so a test that reuses the car lets go of the throttle first. The class adds
// nothing to the fixture but a suite name.
class DrivingTest : public ProvingGround {};

TEST_F(DrivingTest, TheSceneLoadsCleanly) {
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(diagnostics.empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // Fatal, because the next lines index the first and the last wheel.
    ASSERT_EQ(wheels().size(), 4u);
    EXPECT_EQ(wheels()[0]->gameObject().name(), "FrontLeftWheel");
    EXPECT_EQ(wheels()[3]->gameObject().name(), "RearRightWheel");
    EXPECT_TRUE(allGrounded()); // standing on the ground after the first frame's steps
    EXPECT_TRUE(controller->driving());
}

TEST_F(DrivingTest, FullThrottleRisesToTopSpeedNeverBeyondItAndStaysUpright) {
    ASSERT_TRUE(loaded);
    placeCar(20, -50); // a clear lane beside the ramp
    hold("throttle", 1);
    float highest = 0, lowestUp = 1, previous = 0;
    int rising = 0;
    drive(16, [&] {
        highest = std::max(highest, controller->currentSpeed);
        lowestUp = std::min(lowestUp, car->up().y);
        rising += controller->currentSpeed > previous ? 1 : 0;
        previous = controller->currentSpeed;
        // Inside the callback a fatal failure leaves only the callback, so the drive itself
        // carries on.
        ASSERT_LE(controller->currentSpeed, controller->topSpeed + 1);
    });
    EXPECT_GT(highest, controller->topSpeed - 3);
    // At 0.02 s a step this is 6 s of gaining speed, not necessarily in one stretch.
    EXPECT_GT(rising, 300); // most of the run gains speed
    // The up vector's y is the cosine of the tilt, so 0.95 allows about 18 degrees.
    EXPECT_GT(lowestUp, 0.95f);
    EXPECT_GT(forwardSpeed(), 0);
    EXPECT_GT(controller->gear, 1); // it shifted up by itself
}

TEST_F(DrivingTest, ALoweredTopSpeedStopsTheDriveThere) {
    ASSERT_TRUE(loaded);
    placeCar(20, -50);
    hold("throttle", 1);
    drive(6);
    ASSERT_GT(controller->currentSpeed, 80);
    // The new limit lies below the speed already reached, so the car has to slow down to it, not
    // merely stop gaining.
    controller->topSpeed = 50;
    drive(6);
    EXPECT_LE(controller->currentSpeed, 51);
    EXPECT_GT(controller->currentSpeed, 45); // held there, not braked to a stop
}

TEST_F(DrivingTest, ReverseDrivesBackwardsAndNeutralDoesNotDrive) {
    ASSERT_TRUE(loaded);
    placeCar(20, 0);
    // The argument is a direction, 0 for drive, 1 for neutral and 2 for reverse, while the gear
    // field reads -1 in reverse.
    controller->selectGear(2);
    hold("throttle", 1);
    drive(4, [&] { ASSERT_LE(controller->currentSpeed, controller->maxReverseSpeed + 1); });
    EXPECT_LT(forwardSpeed(), -5);
    EXPECT_LT(car->position().z, -10);
    EXPECT_EQ(controller->gear, -1);

    hold("throttle", 0);
    placeCar(20, 0);
    controller->selectGear(1);
    hold("throttle", 1);
    drive(4);
    EXPECT_LT(controller->currentSpeed, 0.5f);
    // High revs prove that the throttle reached the engine, so the car stands still because of
    // neutral and not for want of input.
    EXPECT_GT(controller->engineRpm, controller->idleRpm + 2000); // the engine revs, the car stays
}

TEST_F(DrivingTest, OverTheRampAllWheelsLeaveTheGroundAndLandAgain) {
    ASSERT_TRUE(loaded);
    hold("throttle", 1);
    bool airborne = false, landed = false;
    float airTime = 0;
    drive(20, [&] {
        // The z limit keeps the car's settling at the start from counting as a jump.
        if (!airborne && car->position().z > 140 && noneGrounded()) airborne = true;
        // This runs before landed is set, so the landing step counts too. Time with only some
        // wheels down is included, as landing means all four.
        if (airborne && !landed) airTime += 0.02f;
        if (airborne && !landed && allGrounded()) landed = true;
    });
    EXPECT_TRUE(airborne);
    EXPECT_TRUE(landed);
    EXPECT_GT(airTime, 0.5f);
    EXPECT_GT(car->up().y, 0.8f); // on its wheels after the landing
}

TEST_F(DrivingTest, ATriggerLyingOnTheRoadNeverCutsWheelContact) {
    ASSERT_TRUE(loaded);
    hold("throttle", 0.6f);
    int stepsOnMarker = 0;
    drive(12, [&] {
        const float z = car->position().z;
        // The margin of 1.5 m allows for wheels ahead of and behind the car's position, giving a
        // window from 95.5 to 104.5.
        if (z < 100 - 3 - 1.5f || z > 100 + 3 + 1.5f) return; // wheels over the 6 m marker at z = 100
        ++stepsOnMarker;
        EXPECT_TRUE(allGrounded()) << "at z = " << z;
    });
    // Guards against a pass in which the car never reached the marker and nothing was checked.
    EXPECT_GT(stepsOnMarker, 5);
}

TEST_F(DrivingTest, DrivingThroughTheGateEntersOnceStaysEachStepAndExitsOnce) {
    ASSERT_TRUE(loaded);
    engine::GameObject& gate = *world->findPath("/Gate");
    auto& gateCounter = gate.addComponent<ContactCounter>();
    auto& carCounter = car->addComponent<ContactCounter>();
    hold("throttle", 0.5f);
    int inside = 0;
    // The step limit, 20 s of driving, ends the loop if the car gets stuck, and the assertion
    // after it then fails.
    for (int step = 0; step < 1000 && car->position().z < 75; ++step) { // past the gate, short of other volumes
        drive(0.02f);
        // The step of the enter counts and the step of the exit does not. With an enter in step 10
        // and an exit in step 15, inside is 5, and the gate must have heard 5 stays.
        inside += gateCounter.enters > gateCounter.exits ? 1 : 0;
    }
    ASSERT_GE(car->position().z, 75);
    EXPECT_EQ(gateCounter.enters, 1);
    EXPECT_EQ(gateCounter.exits, 1);
    EXPECT_EQ(gateCounter.stays, inside); // one in every step from the enter up to the exit
    EXPECT_EQ(carCounter.enters, 1);
    EXPECT_EQ(carCounter.exits, 1);
    EXPECT_EQ(carCounter.stays, gateCounter.stays);
    // The contact names the child object that was touched, while otherBody is the whole car's
    // body. Stays and exits do not overwrite last, so this is the contact from the enter.
    EXPECT_EQ(gateCounter.last.otherObject.get(), world->findPath("/TestCar/Body"));
    EXPECT_EQ(gateCounter.last.otherBody.get(), body);
    EXPECT_TRUE(carCounter.last.otherObject->compareTag("testgate"));
}

TEST_F(DrivingTest, RunningIntoTheBarrierIsOneCollisionEnter) {
    ASSERT_TRUE(loaded);
    auto& barrier = world->findPath("/Barrier")->addComponent<ContactCounter>();
    auto& carCounter = car->addComponent<ContactCounter>();
    placeCar(10, 480);
    hold("throttle", 0.6f);
    drive(6);
    // The throttle stays held after the impact, so a second enter while the car pushes on would
    // show here.
    EXPECT_EQ(barrier.collisions, 1);
    EXPECT_EQ(carCounter.collisions, 1);
    EXPECT_EQ(barrier.last.otherBody.get(), body);
    EXPECT_TRUE(carCounter.last.otherObject->compareTag("testbarrier"));
    EXPECT_LT(car->position().z, 520);
}

TEST_F(DrivingTest, AResetHoldsTheCarKinematicThenItStartsFromRestAndDrivesAgain) {
    ASSERT_TRUE(loaded);
    hold("throttle", 1);
    drive(4);
    ASSERT_GT(controller->currentSpeed, 60);
    // The game's reset: to the respawn point, kinematic for 0.2 s, then dynamic again.
    body->teleport({-20, 0.6f, 10}, engine::quatFromEulerDegrees({0, 30, 0}));
    body->setKinematic(true);
    drive(0.2f);
    EXPECT_FALSE(controller->driving());
    // Exact equality holds because a kinematic body is moved by neither gravity nor the throttle,
    // which is still held.
    EXPECT_EQ(car->position(), engine::Vec3(-20, 0.6f, 10));
    EXPECT_LT(controller->currentSpeed, 0.5f);
    body->setKinematic(false);
    // Read before any further step, so it shows that the speed from before the reset does not come
    // back.
    EXPECT_EQ(body->velocity(), engine::Vec3(0));
    drive(0.1f);
    EXPECT_TRUE(controller->driving());
    EXPECT_TRUE(allGrounded());
    drive(2);
    EXPECT_GT(forwardSpeed(), 5);
    // A heading of 30 degrees gives a forward x of sin 30, or 0.5; the old heading along +z would
    // give about 0.
    EXPECT_GT(car->forward().x, 0.4f); // along the respawn heading
}

} // namespace
} // namespace vehicle_test
