// The damage model: the harm of an impact is the car's change of velocity when its body strikes something,
// beyond a harmless knock. (A landing on the wheels costs nothing: LandingTest.cpp.)
#include "RulesWorld.h"
#include "game/vehicle/CarDamage.h"
#include "game/vehicle/player_Car.h"

namespace rulestest {
namespace {

class DamageTest : public RulesWorld {
protected:
    /// A 1000 kg car without gravity at the origin, rolled `roll` degrees, moving at `velocity` (m/s) for 100 steps.
    physics::Rigidbody& launch(const engine::Vec3& velocity, float roll = 0) {
        engine::GameObject& car = object("Car");
        car.setActive(false);
        car.setEulerAngles({0, 0, roll});
        car.addComponent<physics::BoxCollider>().setSize({1.8f, 1, 4});
        auto& body = car.addComponent<physics::Rigidbody>();
        body.setMass(1000);
        body.setUseGravity(false);
        car.addComponent<game::player_Car>().carhealth = &healthBar;
        car.addComponent<game::CarDamage>();
        car.setActive(true);
        body.setVelocity(velocity);
        for (int i = 0; i < 100; ++i) step();
        return body;
    }

    /// The car, full of health, driving at speed (m/s) into a wall 3 m ahead.
    physics::Rigidbody& crash(float speed) {
        engine::GameObject& wall = object("Wall", {0, 0, 4});
        wall.addComponent<physics::BoxCollider>().setSize({10, 3, 1});
        return launch({0, 0, speed});
    }

    engine::GameObject& bar = object("Health");
    engine::Slider& healthBar = [this]() -> engine::Slider& {
        auto& s = bar.addComponent<engine::Slider>();
        s.maxValue = 30;
        return s;
    }();
};

TEST_F(DamageTest, AnImpactCostsHealthForEachMetrePerSecondBeyondAHarmlessKnock) {
    // The defaults: 9 m/s of velocity change is harmless, each m/s above it costs 1.6 of the 30.
    struct Case {
        float speed; ///< m/s into the wall, all lost at the impact
        float health;
    };
    const Case cases[] = {{5, 30}, {9, 30}, {15, 30 - 6 * 1.6f}, {25, 30 - 16 * 1.6f}, {40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " m/s");
        physics::Rigidbody& car = crash(c.speed);
        EXPECT_NEAR(car.gameObject().getComponent<game::CarDamage>()->lastImpact(), c.speed, 0.3f);
        EXPECT_NEAR(healthBar.value(), c.health, 0.5f);
        world->destroyImmediate(car.gameObject());
        world->destroyImmediate(*world->findPath("/Wall"));
    }
    EXPECT_EQ(count("car damaged: impact 40.0 m/s, health 0.0, at 0,0,2"), 1);
}

TEST_F(DamageTest, ALandingSoHardTheBodyBottomsOutCostsNothingUnlessTheCarComesDownOnItsSide) {
    // 25 m/s straight down onto a floor: an upright (or leaning) car lands on its wheels; one on its side is wrecked.
    engine::GameObject& floor = object("Floor", {0, -4, 0});
    floor.addComponent<physics::BoxCollider>().setSize({20, 1, 20});
    const std::pair<float, bool> rolls[] = {{0, false}, {20, false}, {90, true}, {-90, true}};
    for (auto [roll, harmed] : rolls) {
        SCOPED_TRACE("rolled " + std::to_string(roll) + " degrees");
        healthBar.setValue(30);
        physics::Rigidbody& car = launch({0, -25, 0}, roll);
        EXPECT_EQ(healthBar.value() < 30, harmed) << healthBar.value();
        world->destroyImmediate(car.gameObject());
    }
}

} // namespace
} // namespace rulestest
