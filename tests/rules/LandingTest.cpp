// Landings from the proving ground's ramp: the garage's cars, with their stunt controller and the attitude
// lock held from before the lip to after the landing (as a level lays it round every jump), land on their
// wheels, unharmed, in at least 9 of 10 seeded runs of car, speed, line and heading.
#include <fstream>
#include <random>
#include <sstream>

#include "RulesWorld.h"
#include "engine/scene/JsonSceneSource.h"
#include "game/vehicle/rotationset.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace rulestest {
namespace {

constexpr float kLip = 157;      ///< m: the ramp's top edge along z
constexpr float kRigidOn = 148;  ///< m: the lock's volume, left 9 m before the lip
constexpr float kRigidOff = 235; ///< m: past where any of these landings ends

std::optional<std::string> gameFile(const std::string& name) {
    std::ifstream in(std::string(STUNTFALL_CONTENT) + "/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LandingTest : public RulesWorld {
protected:
    void SetUp() override {
        engine::JsonSceneSource shipped(STUNTFALL_CONTENT);
        world->setSceneSource(&shipped);
        std::vector<engine::Diagnostic> problems;
        ASSERT_TRUE(world->loadSceneNow("ProvingGround", &problems));
        world->setSceneSource(&scenes);
        at("/TestCar").setActive(false);
        addCars();
        trigger("RigidOn", "rigidon", {0, 2.5f, kRigidOn}, {14, 5, 3});
        trigger("RigidOff", "rigidoff", {0, 2.5f, kRigidOff}, {30, 5, 3});
    }

    /// The garage's 27 cars (content/cars/CarModle.json) and a health bar for them.
    void addCars() {
        const std::string scene = R"({"objects": [
            {"name": "Health", "components": [{"type": "Slider", "fields": {"maxValue": 30, "value": 30}}]},
            {"name": "Cars", "position": [0, 1, -100],
             "components": [{"type": "CarFittings", "fields": {"carhealth": "/Health"}}],
             "children": [{"include": "cars/CarModle.json"}]}]})";
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<engine::Diagnostic> problems;
        ASSERT_TRUE(engine::JsonSceneSource::parseText(*world, "scenes/Cars.json", scene, roots, problems, gameFile));
        world->install(std::move(roots));
        frames(1);
    }

    /// One run: the car comes at the ramp holding kmh, offset m to the side and turned yaw degrees, and lands.
    /// True when it ends up on its four wheels, the right way up, with its health above 1.
    bool landsOnItsWheels(int carIndex, float kmh, float offset, float yaw) {
        engine::GameObject& car = at("/Cars/Car" + std::to_string(carIndex));
        car.setActive(true);
        auto& body = *car.getComponent<physics::Rigidbody>();
        auto& controller = *car.getComponent<vehiclekit::VehicleController>();
        body.teleport({offset, 1, 20}, engine::quatFromEulerDegrees({0, yaw, 0}));
        component<engine::Slider>("/Health").setValue(30);
        frames(30);
        controller.topSpeed = kmh;
        controller.selectGear(0);
        const float lane = offset;
        for (int i = 0; i < 60 * 40 && car.position().z < kLip; ++i) { // up to the lip, holding its line
            const float steer = std::clamp(-0.1f * (car.position().x - lane) - 2.0f * car.forward().x, -0.3f, 0.3f);
            world->controls().set("steer", car.position().z < kLip - 30 ? steer : 0);
            world->controls().set("throttle", 1);
            frames(1);
        }
        world->controls().set("steer", 0);
        world->controls().set("throttle", 0.3f);
        auto* stunts = car.getComponent<game::rotationset>();
        int airborne = 0, frozen = 0; // frames
        for (int i = 0; i < 60 * 4; ++i) {
            frames(1);
            bool flying = true;
            for (auto* wheel : controller.wheels()) flying = flying && !wheel->isGrounded;
            airborne += flying;
            frozen += flying && body.constraints() == physics::RigidbodyConstraints::FreezeRotation;
        }
        EXPECT_GT(airborne, 30) << "car " << carIndex << " at " << kmh << " km/h: a real jump, half a second up";
        EXPECT_GT(frozen, airborne / 2) << "the lock holds the car level in the air";
        EXPECT_FALSE(stunts->rigidbodylose) << "and is let go after the landing";
        world->controls().set("throttle", 0);
        bool onWheels = (car.up()).y > 0.9f;
        for (auto* wheel : controller.wheels()) onWheels = onWheels && wheel->isGrounded;
        const bool unharmed = component<engine::Slider>("/Health").value() > 1;
        car.setActive(false);
        world->controls().set("throttle", 0);
        return onWheels && unharmed && car.position().z > kLip + 10;
    }
};

TEST_F(LandingTest, TheCarsLandFromTheRampOnTheirWheelsInNineOfTenRuns) {
    int landed = 0;
    std::string missed;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        const int car = std::uniform_int_distribution<int>(0, 26)(random);
        const float kmh = std::uniform_real_distribution<float>(80, 130)(random);
        const float offset = std::uniform_real_distribution<float>(-2, 2)(random);
        const float yaw = std::uniform_real_distribution<float>(-3, 3)(random);
        if (landsOnItsWheels(car, kmh, offset, yaw)) ++landed;
        else missed += " car " + std::to_string(car) + " at " + std::to_string(static_cast<int>(kmh)) + " km/h;";
    }
    EXPECT_GE(landed, 9) << "missed:" << missed;
}

} // namespace
} // namespace rulestest
