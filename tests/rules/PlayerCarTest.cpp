// The player car's rules where no long drive is needed: the level's top speed, the revive offer of a
// wrecked car, the parking fill's reset, hurdles that rest for 5 s, and volumes hidden during a step's
// reports.
#include "RulesWorld.h"
#include "engine/ui/Image.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/vehicle/player_Car.h"
#include "game/vehicle/rotationset.h"
#include "vehiclekit/VehicleController.h"

namespace rulestest {
namespace {

class PlayerCarTest : public RulesWorld {
protected:
    game::player_Car& rules() const { return *car().getComponent<game::player_Car>(); }
    void teleportTo(std::string_view path) {
        const engine::GameObject& spot = at(path);
        car().getComponent<physics::Rigidbody>()->teleport(spot.position(), spot.rotation());
    }
};

TEST_F(PlayerCarTest, TheLevelSetsTheTopSpeedInMegaRampsAndImpossibleTracksOnly) {
    // The hatch is built for 145 km/h; the course's fittings give every level its speed (CarFittings).
    struct Case {
        const char* what;
        int mode, level;
        float topSpeed; ///< km/h after the car's first frame
    };
    const Case cases[] = {
        {"Mega Ramps, the first level", 0, 0, 100},
        {"Mega Ramps, the last level", 0, 14, 170},
        {"Impossible Tracks, its bonus level", 1, 15, 130},
        {"Deadly Tracks keeps the car's own", 2, 3, 145},
        {"a level past the list takes the last level's, as the set-up plays that level", 0, 15, 170},
        {"a mode of no kind takes Mega Ramps', as the set-up plays that mode", 7, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.setInt("mode", c.mode);
        store.setInt("level_number", c.level);
        store.setInt("Carselect", 1);
        load("rules_course");
        frames(2);
        EXPECT_EQ(car().getComponent<vehiclekit::VehicleController>()->topSpeed, c.topSpeed);
    }
    EXPECT_TRUE(log.containsSubstring("no top speed for level 15 of mode 0"));
}

TEST_F(PlayerCarTest, AHealthOfOneOpensTheReviveOfferOncePerArming) {
    startDrive();
    auto& health = component<engine::Slider>("/Canvas/DrivePanel/Health");
    engine::GameObject& offer = at("/Canvas/RevivePanel");
    health.setValue(1.01f);
    seconds(1);
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_TRUE(rules().OTP);

    health.setValue(1);
    frames(1);
    EXPECT_FALSE(rules().OTP);
    seconds(0.6); // the offer opens 0.5 s later in real time
    EXPECT_TRUE(offer.activeSelf());

    offer.setActive(false); // still at 1, disarmed: no second offer
    seconds(1);
    EXPECT_FALSE(offer.activeSelf());

    rules().OTP = true; // armed again, as a revive does
    seconds(0.6);
    EXPECT_TRUE(offer.activeSelf());
}

TEST_F(PlayerCarTest, OneSensorOutForASingleStepStartsTheParkingFillAgain) {
    startDrive();
    teleportTo("/ParkingBay/Spot");
    seconds(2);
    game::player_Car& r = rules();
    ASSERT_TRUE(r.front && r.back && r.left && r.right);
    const float filled = r.parkingimage;
    EXPECT_NEAR(filled, 0.1f, 0.01f); // 0.001 a step, one report a step
    EXPECT_TRUE(component<engine::Image>("/Canvas/DrivePanel/Parked").enabled());

    r.left = false; // the left side out for one step
    step();
    EXPECT_EQ(r.parkingimage, 0);
    EXPECT_EQ(component<engine::Image>("/Canvas/DrivePanel/ParkingFill").fillAmount(), 0);
    EXPECT_FALSE(component<engine::Image>("/Canvas/DrivePanel/Parked").enabled());
    r.left = true;
    step();
    EXPECT_NEAR(r.parkingimage, 0.001f, 1e-6f) << "the fill restarts from zero; it does not pause";
}

TEST_F(PlayerCarTest, AHurdleCountsOnceWhileItRestsForFiveSeconds) {
    startDrive();
    engine::GameObject& hurdle = at("/Hurdle1");
    auto hit = [&] {
        teleportTo("/HurdleRun1");
        car().getComponent<physics::Rigidbody>()->setVelocity({0, 0, 8});
        seconds(2.5);
    };
    hit();
    EXPECT_EQ(game::VelPlayUI::inst->lives, 2);
    EXPECT_EQ(hurdle.tag(), "Untagged");
    hit(); // hits 2.5 s after the first: the hurdle is still resting
    EXPECT_EQ(game::VelPlayUI::inst->lives, 2);
    seconds(1.5); // 4.9 s after the first hit
    EXPECT_EQ(hurdle.tag(), "Untagged");
    seconds(0.2);
    EXPECT_EQ(hurdle.tag(), "hurderl");
    hit();
    EXPECT_EQ(game::VelPlayUI::inst->lives, 1);
}

TEST_F(PlayerCarTest, AVolumeHiddenByTheFirstOfAStepsReportsIsNotCountedAgain) {
    // A car whose body and four side colliders all reach the coin and the bay in the same step.
    startDrive();
    engine::GameObject& hatch = car();
    for (const char* sensor : {"SensorFront", "SensorBack", "SensorLeft", "SensorRight"}) {
        auto* box = hatch.findChild(sensor)->getComponent<physics::BoxCollider>();
        box->setMask(-1);
        box->setLayer(0);
    }
    store.setInt("coins", 0);
    engine::GameObject& coin = trigger("BigCoin", "coin", hatch.position() + engine::Vec3(0, 0, 30), {6, 4, 8});
    hatch.getComponent<physics::Rigidbody>()->teleport(coin.position(), hatch.rotation());
    step();
    EXPECT_EQ(store.getInt("coins"), 1);
    EXPECT_FALSE(coin.activeSelf());

    // The bay hears all five: the fill completes once, on the report that passes 1.
    at("/ParkingBay/Finish").getComponent<physics::BoxCollider>()->setLayer(0);
    teleportTo("/ParkingBay/Spot");
    seconds(1);
    rules().parkingimage = 0.999f;
    step();
    EXPECT_FALSE(at("/ParkingBay/Finish").activeSelf());
    EXPECT_FALSE(log.containsSubstring("parked, but the drive has completed"));
    EXPECT_EQ(game::VelPlayUI::inst->outcome(), game::DriveOutcome::Completed);
}

TEST_F(PlayerCarTest, PiecesTheSceneLacksAreSkippedWithALine) {
    startDrive();
    engine::GameObject& hatch = car();
    at("/checkpoint_sound_ab").setActive(false);
    at("/CAR_POS").setActive(false);
    const engine::Vec3 respawn = at("/checkpoint pos").position();
    trigger("Gate", "checkpoint", hatch.position() + engine::Vec3(0, 0, 20));
    trigger("Handover", "finish2", hatch.position() + engine::Vec3(0, 0, 40));
    for (const char* gate : {"/Gate", "/Handover"}) {
        hatch.getComponent<physics::Rigidbody>()->teleport(at(gate).position(), hatch.rotation());
        frames(2);
    }
    EXPECT_TRUE(log.containsSubstring("no active \"checkpoint_sound_ab\" with an AudioSource; no sound"));
    EXPECT_TRUE(log.containsSubstring("no active \"CAR_POS\"; the respawn point stays where it is"));
    EXPECT_NE(at("/checkpoint pos").position(), respawn) << "the checkpoint still moved the respawn point";
    // The rest of the hand-over happened: the parking section's tuning and the neutral gear.
    EXPECT_EQ(hatch.getComponent<vehiclekit::VehicleController>()->topSpeed, 50);
    EXPECT_EQ(vehiclekit::VehicleSettings::behaviourPreset, vehiclekit::BehaviourPreset::Simulator);
    EXPECT_EQ(component<engine::Scrollbar>("/Canvas/DrivePanel/GearLever").value(), 0.5f);
    EXPECT_TRUE(at("/Canvas/DriveHand").activeSelf());
}

} // namespace
} // namespace rulestest
