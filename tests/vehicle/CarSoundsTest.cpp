// The proving ground car's sounds as the driver hears them: the engine's note follows the revs at the car's
// own pitch, the tyres squeal only while they slide, and a crash or a hard landing thumps as loud as it hits.
#include <string>

#include "ProvingGround.h"
#include "engine/audio/AudioSource.h"
#include "vehiclekit/VehicleReset.h"
#include "vehiclekit/VehicleSounds.h"

namespace vehicle_test {
namespace {

/// The rate the front end plays a source at: its pitch times its pitch scale.
float rate(const engine::AudioSource& s) { return s.pitch() * s.pitchScale(); }
/// The engine clip's rate for a car at rpm with its own note: the clip's pitch at kEngineClipRpm, scaled.
float noteAt(float rpm, float notePitch) {
    return notePitch * std::clamp(rpm / engine::AudioSource::kEngineClipRpm, 0.3f, 3.0f);
}

class CarSoundsTest : public ProvingGround {
protected:
    engine::AudioSource& source(const std::string& name) {
        return *world->findPath("/TestCar/" + name)->getComponent<engine::AudioSource>();
    }
    vehiclekit::VehicleSounds& sounds() { return *car->getComponent<vehiclekit::VehicleSounds>(); }
    const std::deque<engine::AudioSource::OneShot>& thumps() { return source("ImpactSound").oneShots(); }
    void letGo() {
        for (const char* control : {"throttle", "brake", "steer", "handbrake"}) hold(control, 0);
    }
};

TEST_F(CarSoundsTest, TheEngineNoteFollowsTheRevsAtTheCarsOwnPitch) {
    ASSERT_TRUE(loaded);
    engine::AudioSource& engine = source("EngineSound");
    EXPECT_TRUE(engine.isPlaying()) << "the engine runs from the start";
    placeCar(20, -50);
    EXPECT_NEAR(rate(engine), noteAt(controller->idleRpm, 1), 0.02f);

    hold("throttle", 1);
    float highest = 0, last = rate(engine), rpm = controller->engineRpm;
    int shifts = 0;
    drive(8, [&] {
        // The note is set as a step begins, from the revs the last one ended with.
        EXPECT_NEAR(rate(engine), noteAt(rpm, 1), 1e-4f);
        rpm = controller->engineRpm;
        highest = std::max(highest, rate(engine));
        shifts += rate(engine) < last - 0.1f;
        last = rate(engine);
    });
    EXPECT_GT(highest, 1.8f) << "up towards the rev limit";
    EXPECT_GE(shifts, 2) << "and down again at each shift";

    sounds().notePitch = 0.6f; // a truck's engine at the same revs
    rpm = controller->engineRpm;
    drive(0.02f);
    EXPECT_NEAR(rate(engine), noteAt(rpm, 0.6f), 1e-4f);
    EXPECT_FALSE(source("SkidSound").isPlaying()) << "a straight run does not squeal";
    EXPECT_TRUE(thumps().empty());
}

TEST_F(CarSoundsTest, TheTyresSquealWhileTheySlideAndStopWhenTheyGripOrTheCarIsHeld) {
    ASSERT_TRUE(loaded);
    engine::AudioSource& skid = source("SkidSound");
    placeCar(-10, -40);
    hold("throttle", 1);
    drive(2); // about 65 km/h
    EXPECT_FALSE(skid.isPlaying());
    hold("handbrake", 1);
    hold("steer", 1);
    float loudest = 0;
    drive(1, [&] { loudest = std::max(loudest, skid.isPlaying() ? skid.volume() : 0.0f); });
    EXPECT_TRUE(skid.isPlaying()) << "a handbrake turn squeals";
    EXPECT_NEAR(loudest, sounds().skidVolume, 0.05f) << "at full volume for a slide that fast";
    EXPECT_GT(rate(skid), 1) << "higher the harder it slides";

    letGo();
    hold("brake", 1);
    drive(3);
    EXPECT_FALSE(skid.isPlaying()) << "the tyres grip again and the car stops";
    EXPECT_EQ(sounds().squeal, 0);

    hold("throttle", 1);
    hold("brake", 0);
    drive(2);
    hold("handbrake", 1);
    hold("steer", -1);
    drive(0.5f);
    ASSERT_TRUE(skid.isPlaying());
    car->getComponent<vehiclekit::VehicleReset>()->ResetCar(); // held still at the reset point
    drive(0.04f);
    EXPECT_FALSE(skid.isPlaying()) << "a held car slides on nothing";
}

struct Impact {
    const char* what;
    float startZ;      ///< where the car starts, heading for the barrier's face at about z 519.5
    float throttle;    ///< held all the way
    float least, most; ///< the thump's loudness (0..1 of the source's volume), or 0, 0 for none
};

void PrintTo(const Impact& c, std::ostream* os) { *os << c.what; }

class CarThumpTest : public CarSoundsTest, public testing::WithParamInterface<Impact> {};

TEST_P(CarThumpTest, ACrashThumpsOnceAsLoudAsItHits) {
    const Impact& c = GetParam();
    ASSERT_TRUE(loaded);
    placeCar(10, c.startZ);
    hold("throttle", c.throttle);
    drive(6);
    ASSERT_GT(car->position().z, 514) << "it reached the barrier";
    const float volume = source("ImpactSound").volume();
    if (c.most == 0) {
        EXPECT_TRUE(thumps().empty()) << "a nudge at " << sounds().lastImpact << " m/s is silent";
        return;
    }
    ASSERT_EQ(thumps().size(), 1u) << "one impact, one thump";
    EXPECT_EQ(thumps().front().clip, "thump");
    EXPECT_GE(thumps().front().volume, c.least * volume) << sounds().lastImpact << " m/s";
    EXPECT_LE(thumps().front().volume, c.most * volume) << sounds().lastImpact << " m/s";
}

INSTANTIATE_TEST_SUITE_P(Barrier, CarThumpTest,
                         testing::Values(Impact{"a crash at about 70 km/h", 480, 0.6f, 0.9f, 1},
                                         Impact{"a knock at about 25 km/h", 510, 0.3f, 0.15f, 0.5f},
                                         Impact{"a nudge at walking pace", 517, 0.08f, 0, 0}));

TEST_F(CarSoundsTest, LandingAJumpThumpsOnceAndTheDropOntoTheRoadDoesNot) {
    ASSERT_TRUE(loaded);
    drive(1);
    EXPECT_TRUE(thumps().empty()) << "the car settling at the start is no landing";
    hold("throttle", 1);
    bool flew = false;
    drive(14, [&] { flew = flew || (car->position().z > 140 && noneGrounded()); });
    ASSERT_TRUE(flew);
    ASSERT_EQ(thumps().size(), 1u);
    EXPECT_GT(thumps().front().volume, 0.3f * source("ImpactSound").volume());
}

} // namespace
} // namespace vehicle_test
