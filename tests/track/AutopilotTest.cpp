// The autopilot as a driver: round the hazards of the Deadly Tracks without touching one, the same drive
// every time, and a clear give-up when the road is blocked for good.
#include "LabWorld.h"
#include "engine/ui/Slider.h"
#include "physics/BoxCollider.h"

namespace tracktest {
namespace {

/// Counts what touches its object: trigger entries and collisions.
class TouchCounter : public engine::Component {
public:
    int touches = 0;
    static void reflect(engine::TypeBuilder<TouchCounter>&) {}

protected:
    void onTriggerEnter(const engine::Contact&) override { ++touches; }
    void onCollisionEnter(const engine::Contact&) override { ++touches; }
};

TEST(Autopilot, DrivesRoundEveryHazardOfTheDeadlyTracks) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("Deadly Tracks level " + std::to_string(level + 1));
        LabWorld lab;
        lab.types.add<TouchCounter>("TouchCounter");
        engine::GameObject& course = lab.play(2, level);
        std::vector<TouchCounter*> hazards;
        for (engine::GameObject* o : objectsBelow(course, [](engine::GameObject& o) {
                 return o.name() == "Hurdle" || o.name() == "Spikes" || o.name() == "TrafficCar";
             }))
            hazards.push_back(&o->addComponent<TouchCounter>());
        ASSERT_GE(hazards.size(), 2u);
        lab.driveUntilDone(200);
        EXPECT_TRUE(lab.autopilot().arrived);
        for (TouchCounter* h : hazards) EXPECT_EQ(h->touches, 0) << h->gameObject().path();
    }
}

TEST(Autopilot, DrivesTheSameWayEveryTime) {
    auto drive = [] {
        LabWorld lab;
        lab.play(0, 1);
        lab.autopilot().engaged = true;
        lab.seconds(25); // over the big ramp and its jump
        return lab.car().position();
    };
    EXPECT_EQ(drive(), drive());
}

TEST(Autopilot, GivesUpWhenTheRoadIsBlockedForGood) {
    LabWorld lab;
    lab.play(0, 0);
    engine::GameObject& wall = lab.world->createObject("Wall");
    wall.setPosition({0, 1.5f, 40});
    wall.addComponent<physics::BoxCollider>().setSize({14, 3, 1});
    auto* lever = lab.world->findPath("/Canvas/DrivePanel/GearLever")->getComponent<engine::Scrollbar>();
    bool reversed = false;
    lab.autopilot().engaged = true;
    for (int i = 0; i < 200 * 60 && !lab.autopilot().gaveUp; ++i) {
        lab.frames(1);
        reversed = reversed || lever->value() == 1;
    }
    EXPECT_TRUE(reversed); // it backed off the wall before asking to be put back
    ASSERT_TRUE(lab.autopilot().gaveUp);
    EXPECT_EQ(lab.autopilot().resets, 3);
    EXPECT_TRUE(lab.log.containsSubstring("Autopilot gives up: the car is stuck, 4 times at the same place"));
    EXPECT_EQ(lab.world->controls().get("throttle"), 0); // it let go of the controls
    EXPECT_FALSE(lab.autopilot().arrived);
}

} // namespace
} // namespace tracktest
