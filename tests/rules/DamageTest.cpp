// The damage model: the harm of an impact is the car's change of velocity when its body strikes something,
// beyond a harmless knock. (A landing on the wheels costs nothing: LandingTest.cpp.)
#include "RulesWorld.h"
#include "game/vehicle/CarDamage.h"
#include "game/vehicle/player_Car.h"

namespace rulestest {
namespace {

class DamageTest : public RulesWorld {
protected:
    /// A 1000 kg car without gravity, full of health, driving at speed (m/s) into a wall 3 m ahead.
    physics::Rigidbody& crash(float speed) {
        engine::GameObject& wall = object("Wall", {0, 0, 4});
        wall.addComponent<physics::BoxCollider>().setSize({10, 3, 1});
        engine::GameObject& car = object("Car");
        car.setActive(false);
        car.addComponent<physics::BoxCollider>().setSize({1.8f, 1, 4});
        auto& body = car.addComponent<physics::Rigidbody>();
        body.setMass(1000);
        body.setUseGravity(false);
        car.addComponent<game::player_Car>().carhealth = &healthBar;
        car.addComponent<game::CarDamage>();
        car.setActive(true);
        body.setVelocity({0, 0, speed});
        for (int i = 0; i < 100; ++i) step();
        return body;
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
    EXPECT_EQ(count("car damaged: impact 40.0 m/s, health 0.0"), 1);
}

} // namespace
} // namespace rulestest
