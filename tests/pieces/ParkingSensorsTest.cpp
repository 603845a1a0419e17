// The parking bay's sensors: each reports one side of the player car to player_Car.inst, chosen by its
// first set flag in the order front, back, right, left, and only for the car's sensor of that name.
#include "game/setpieces/colliders.h"
#include "game/vehicle/player_Car.h"
#include "tests/pieces/PiecesFixture.h"

namespace pieces_test {
namespace {

using game::player_Car;

// Sets up a car with one tagged trigger box at each side and checks how bay sensors turn the four
// flags of player_Car on and off. The constructor runs before each test, so each starts with its
// own car at z = -50, clear of the bays near the origin and the single sensors at z = 20. The bay
// test moves the whole car with park and lets physics report the overlaps. The other two hand
// enter and exit events straight to one sensor, so no overlap is needed there.
class ParkingSensorsTest : public PiecesFixture {
public:
    ParkingSensorsTest() {
        engine::GameObject& root = object("Car", {0, 0, -50});
        root.setTag("Player");
        root.addComponent<physics::Rigidbody>().setUseGravity(false);
        car = &root.addComponent<game::player_Car>();
        // The car's four small sensor colliders, one at each side.
        const std::pair<const char*, engine::Vec3> sensors[] = {
            {"front", {0, 0, 2}}, {"back", {0, 0, -2}}, {"right", {1, 0, 0}}, {"left", {-1, 0, 0}}};
        for (auto [side, at] : sensors) {
            // object places things in world axes even under a parent, so the root's position is
            // added: the front sensor starts at z = -50 + 2 = -48.
            engine::GameObject& s = object(side, root.position() + at, &root);
            // Name and tag are the same word; the tests below look the sensor up by name with
            // findChild.
            s.setTag(side);
            auto& box = s.addComponent<physics::BoxCollider>();
            box.setSize(engine::Vec3(0.2f));
            box.setTrigger(true);
        }
    }

    game::colliders& sensor(const std::string& name, const engine::Vec3& at, bool front1, bool back1, bool right1,
                            bool left1) {
        return attach<game::colliders>(trigger(name, at, engine::Vec3(0.5f)), [&](game::colliders& c) {
            c.front1 = front1;
            c.back1 = back1;
            c.right1 = right1;
            c.left1 = left1;
        });
    }
    void park(const engine::Vec3& at) {
        // The sensors are children and move with the body. The frames after the jump let physics
        // report the enters and exits before the caller reads the flags.
        car->gameObject().getComponent<physics::Rigidbody>()->teleport(at, engine::Quat(1, 0, 0, 0));
        frames(2);
    }

    game::player_Car* car = nullptr;
};

TEST_F(ParkingSensorsTest, ABayWithFourSensorsReportsEachSideWhileItIsInside) {
    sensor("BayFront", {0, 0, 2}, true, false, false, false);
    sensor("BayBack", {0, 0, -2}, false, true, false, false);
    sensor("BayRight", {1, 0, 0}, false, false, true, false);
    game::colliders& last = sensor("BayLeft", {-1, 0, 0}, false, false, false, true);
    // The instance is replaced by each new sensor, so after four of them it is the one made last.
    EXPECT_EQ(game::colliders::instance.get(), &last) << "each sensor registers itself when created";
    park({0, 0, 0});
    EXPECT_TRUE(car->front && car->back && car->right && car->left);
    // The back sensor is now at z = 4 - 2 = 2, inside BayFront, which accepts only the front one.
    // Leaving the four matching sensors has cleared the flags.
    park({0, 0, 4}); // too far forward: the car's back sensor sits in the bay's front sensor
    EXPECT_FALSE(car->front || car->back || car->right || car->left);
    park({0, 0, 0});
    EXPECT_TRUE(car->front && car->back && car->right && car->left);
    park({0, 0, -50});
    EXPECT_FALSE(car->front || car->back || car->right || car->left);
}

TEST_F(ParkingSensorsTest, TheFirstSetFlagPicksTheSideAndOnlyThatSensorCounts) {
    struct Case {
        const char* what;
        bool front1, back1, right1, left1;
        const char* carSensor;      ///< which of the car's sensors enters
        bool player_Car::*expected; ///< the one flag that turns true, or none
    };
    const Case cases[] = {
        {"front and back set: the front counts", true, true, false, false, "front", &player_Car::front},
        {"front and back set: the back is ignored", true, true, false, false, "back", nullptr},
        {"right and left set: the right counts", false, false, true, true, "right", &player_Car::right},
        {"left only", false, false, false, true, "left", &player_Car::left},
        {"left only: the front is ignored", false, false, false, true, "front", nullptr},
        {"no flag set: nothing", false, false, false, false, "front", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::colliders& s = sensor("Sensor", {0, 0, 20}, c.front1, c.back1, c.right1, c.left1);
        engine::GameObject& carSensor = *car->gameObject().findChild(c.carSensor);
        // Only the object is filled in, so the side has to be found from it alone.
        s.sendTriggerEnter({nullptr, &carSensor, nullptr});
        // A null expected equals none of the four member pointers, so such a case demands that all
        // four flags stay false.
        for (bool player_Car::*flag : {&player_Car::front, &player_Car::back, &player_Car::right, &player_Car::left})
            EXPECT_EQ(car->*flag, flag == c.expected);
        s.sendTriggerExit({nullptr, &carSensor, nullptr});
        EXPECT_FALSE(car->front || car->back || car->right || car->left);
        world->destroyImmediate(s.gameObject());
    }
}

TEST_F(ParkingSensorsTest, WithoutAPlayerCarItLogsAndGoesOn) {
    // The object is fetched while the component still exists; car must not be used after the
    // destroy below.
    engine::GameObject& root = car->gameObject();
    world->destroy(*car);
    frames(1);
    ASSERT_FALSE(game::player_Car::inst);
    game::colliders& s = sensor("Sensor", {0, 0, 20}, true, false, false, false);
    s.sendTriggerEnter({nullptr, root.findChild("front"), nullptr});
    EXPECT_TRUE(log.containsSubstring("no player car to tell that its front is in the bay"));
}

} // namespace
} // namespace pieces_test
