// The values the game writes and the controls it shows: the gear lever, the engine model, steering that
// tightens at low speed, the chase camera, the on-screen pedals, per-car tuning and the handling presets.
#include <algorithm>
#include <cmath>

#include "ProvingGround.h"
#include "vehiclekit/PedalControl.h"

namespace vehicle_test {
namespace {

class ControlsTest : public ProvingGround {
protected:
    vehiclekit::GearButton& gearButton() {
        return *world->findPath("/Canvas/DriveControls/GearLever")->getComponent<vehiclekit::GearButton>();
    }
    /// Full throttle from rest for seconds in a clear lane; the forward speed reached (m/s).
    float pullAway(float seconds) {
        hold("throttle", 0);
        placeCar(20, -50);
        hold("throttle", 1);
        drive(seconds);
        hold("throttle", 0);
        return forwardSpeed();
    }
};

TEST_F(ControlsTest, TheGearLeverDrivesAtZeroIsNeutralAtHalfAndReversesAtOne) {
    ASSERT_TRUE(loaded);
    struct Case {
        float lever;
        int direction;
        float minForward, maxForward; ///< forward speed after 3 s of full throttle (m/s)
    };
    const Case cases[] = {
        {1.0f, 2, -20, -4},     // reverse
        {0.5f, 1, -0.2f, 0.2f}, // neutral: the engine revs, the car stays
        {0.0f, 0, 8, 40},       // drive
        {0.3f, 1, -0.2f, 0.2f}, // anything up to a half is neutral
        {0.7f, 2, -20, -4},     // anything above is reverse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lever);
        hold("throttle", 0);
        placeCar(20, 0);
        lever->setValue(c.lever);
        EXPECT_EQ(gearButton().gearDirection, c.direction);
        EXPECT_EQ(controller->gearDirection(), c.direction);
        hold("throttle", 1);
        drive(3);
        EXPECT_GE(forwardSpeed(), c.minForward);
        EXPECT_LE(forwardSpeed(), c.maxForward);
    }
}

TEST_F(ControlsTest, WritingGearDirectionOnlyStoresItForTheNextLeverChange) {
    ASSERT_TRUE(loaded);
    lever->setValue(1);
    ASSERT_EQ(controller->gear, -1);
    // The game's gear set-up: gearDirection = 1, then the lever to 0 and then to 0.5. Ends in neutral.
    gearButton().gearDirection = 1;
    EXPECT_EQ(controller->gear, -1); // writing it selected nothing
    lever->setValue(0);              // 0 differs from the stored 1: drive
    EXPECT_EQ(controller->gear, 1);
    lever->setValue(0.5f); // 1 differs from 0: neutral
    EXPECT_EQ(controller->gear, 0);
    EXPECT_EQ(gearButton().gearDirection, 1);

    // A written value equal to the lever's next direction makes that move select nothing.
    lever->setValue(0);
    ASSERT_EQ(controller->gear, 1);
    gearButton().gearDirection = 1;
    lever->setValue(0.3f); // neutral's range, but 1 is what is stored: no change of gear
    EXPECT_EQ(controller->gear, 1);
    hold("throttle", 1);
    drive(2);
    EXPECT_GT(forwardSpeed(), 5); // still in drive
}

TEST_F(ControlsTest, TheEngineContinuesFromAWrittenRpm) {
    ASSERT_TRUE(loaded);
    controller->selectGear(1);
    drive(2); // idling in neutral
    ASSERT_NEAR(controller->engineRpm, controller->idleRpm, 50);
    controller->engineRpm = 2000;
    drive(0.02f);
    EXPECT_GT(controller->engineRpm, 1850); // one step on from 2000, falling back towards idle
    EXPECT_LT(controller->engineRpm, 2000);
    drive(3);
    EXPECT_NEAR(controller->engineRpm, controller->idleRpm, 50);
}

TEST_F(ControlsTest, TheCarTurnsMoreAtLowSpeedThanAtHighSpeed) {
    ASSERT_TRUE(loaded);
    // Steering that stiffens by 20 km/h: every speed below stays well within the tyres' grip, so how tight
    // the car turns shows the steering itself rather than the tyres giving way.
    controller->highSpeedSteerAt = 20;
    /// Heading change per metre driven (rad/m) with the steering held full left at a steady speed (km/h).
    auto curvature = [&](float kmh) {
        hold("steer", 0);
        hold("throttle", 0);
        placeCar(20, -50);
        controller->topSpeed = kmh;
        hold("throttle", 1);
        drive(4);
        EXPECT_NEAR(controller->currentSpeed, kmh, 1.5f) << "the car holds its top speed";
        hold("steer", -1);
        drive(0.3f); // the wheels reach full lock
        auto heading = [&] { return std::atan2(car->forward().x, car->forward().z); };
        const float startHeading = heading();
        float metres = 0;
        engine::Vec3 last = car->position();
        drive(1, [&] {
            const engine::Vec3 now = car->position();
            metres += std::hypot(now.x - last.x, now.z - last.z);
            last = now;
        });
        EXPECT_GT(car->up().y, 0.95f) << "the car stays on its wheels";
        return std::abs(heading() - startHeading) / metres;
    };
    const float walking = curvature(6), slow = curvature(12), brisk = curvature(20);
    EXPECT_GT(walking, 1.3f * slow);
    EXPECT_GT(slow, 1.3f * brisk);
}

TEST_F(ControlsTest, SteeringRightTurnsTheCarRight) {
    ASSERT_TRUE(loaded);
    placeCar(0, -40);
    hold("throttle", 0.5f);
    hold("steer", 1);
    drive(2);
    EXPECT_GT(car->position().x, 1.0f); // +x is to the right of a car heading +z
    EXPECT_GT(car->forward().x, 0.3f);
    EXPECT_GT(car->up().y, 0.95f);
}

TEST_F(ControlsTest, BrakeAndHandbrakeSlowTheCarFasterThanCoasting) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* control;
        float maxSpeedAfter; ///< km/h after 1.5 s, from about 80 km/h
    };
    float coasting = 0;
    for (const Case c : {Case{"", 1000}, Case{"brake", 15}, Case{"handbrake", 60}}) {
        SCOPED_TRACE(c.control);
        hold("throttle", 0);
        placeCar(20, -50);
        controller->topSpeed = 80;
        hold("throttle", 1);
        drive(6);
        ASSERT_GT(controller->currentSpeed, 75);
        hold("throttle", 0);
        if (*c.control) hold(c.control, 1);
        drive(1.5f);
        if (*c.control) hold(c.control, 0);
        if (!*c.control) coasting = controller->currentSpeed;
        else EXPECT_LT(controller->currentSpeed, std::min(c.maxSpeedAfter, coasting - 10));
        EXPECT_GT(car->up().y, 0.95f);
    }
    EXPECT_GT(coasting, 60); // rolling and air drag alone take little
}

TEST_F(ControlsTest, TheChaseCameraStaysFollowDistanceBehindAndLooksAtTheCar) {
    ASSERT_TRUE(loaded);
    engine::GameObject& cam = *world->findPath("/MainCamera");
    auto& chase = *cam.getComponent<vehiclekit::VehicleCamera>();
    hold("throttle", 1);
    drive(4);
    auto horizontal = [&] {
        const engine::Vec3 d = car->position() - cam.position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    EXPECT_NEAR(horizontal(), 6.0f, 0.05f);
    EXPECT_LT(cam.position().z, car->position().z); // behind
    EXPECT_GT(cam.position().y, car->position().y + 1);
    const engine::Vec3 toCar = glm::normalize(car->position() + engine::Vec3(0, chase.lookHeight, 0) - cam.position());
    EXPECT_GT(glm::dot(cam.forward(), toCar), 0.999f);

    chase.followDistance = 12; // the boost widens it
    drive(0.1f);
    EXPECT_NEAR(horizontal(), 12.0f, 0.05f);

    chase.setEnabled(false); // the revive offer disables it: the camera stays put
    const engine::Vec3 held = cam.position();
    drive(1);
    EXPECT_EQ(cam.position(), held);
    chase.setEnabled(true);
    drive(0.1f);
    EXPECT_NEAR(horizontal(), 12.0f, 0.05f);
}

TEST_F(ControlsTest, OnScreenPedalsDriveAndHiddenControlsStopTheHeldInput) {
    ASSERT_TRUE(loaded);
    auto& accelerator = *world->findPath("/Canvas/DriveControls/Accelerator")->getComponent<vehiclekit::PedalControl>();
    accelerator.setPressed(1); // the front end holds the pedal
    drive(2);
    EXPECT_GT(forwardSpeed(), 5);
    accelerator.setPressed(0);

    hold("throttle", 0);
    placeCar(20, 0);
    world->findPath("/Canvas/DriveControls")->setActive(false); // the game hides the drive controls
    hold("throttle", 1);
    accelerator.setPressed(1); // a hidden pedal cannot be pressed either
    drive(2);
    EXPECT_LT(controller->currentSpeed, 0.5f);

    world->findPath("/Canvas/DriveControls")->setActive(true);
    accelerator.setPressed(0);
    drive(2);
    EXPECT_GT(forwardSpeed(), 5); // the held named control counts again
}

TEST_F(ControlsTest, EachCarsTuningFromItsFieldsChangesHowItDrives) {
    ASSERT_TRUE(loaded);
    const float baseline = pullAway(3);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"twice the mass", [&] { body->setMass(2400); }, [&] { body->setMass(1200); }},
        {"half the engine", [&] { controller->engineTorque = 210; }, [&] { controller->engineTorque = 420; }},
        {"slippery tyres",
         [&] {
             for (auto* w : wheels()) w->grip = 0.4f;
         },
         [&] {
             for (auto* w : wheels()) w->grip = 1.6f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_LT(pullAway(3), baseline * 0.85f);
        c.undo();
    }
    EXPECT_NEAR(pullAway(3), baseline, baseline * 0.01f);
}

TEST_F(ControlsTest, SemiArcadeRollsLessThanSimulatorInASteadyTurn) {
    ASSERT_TRUE(loaded);
    auto rollInTurn = [&](vehiclekit::BehaviourPreset preset) {
        vehiclekit::VehicleSettings::behaviourPreset = preset;
        hold("steer", 0);
        hold("throttle", 0);
        placeCar(0, -40);
        controller->topSpeed = 45;
        hold("throttle", 1);
        drive(4);
        hold("steer", 1);
        float most = 0;
        drive(3, [&] { most = std::max(most, std::abs(car->right().y)); });
        return most;
    };
    const float simulator = rollInTurn(vehiclekit::BehaviourPreset::Simulator);
    const float arcade = rollInTurn(vehiclekit::BehaviourPreset::SemiArcade);
    EXPECT_GT(simulator, 0.01f);
    EXPECT_LT(arcade, simulator * 0.8f);
}

TEST_F(ControlsTest, TheSameInputGivesTheSameDrive) {
    ASSERT_TRUE(loaded);
    auto run = [] {
        struct Again : ProvingGround {
            void TestBody() override {}
        } again;
        again.hold("throttle", 1);
        again.drive(6, [&] { again.hold("steer", std::sin(again.car->position().z * 0.05f)); });
        return std::make_pair(again.car->position(), again.car->rotation());
    };
    const auto a = run(), b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

} // namespace
} // namespace vehicle_test
