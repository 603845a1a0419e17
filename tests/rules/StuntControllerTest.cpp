// The stunt controller on a car built in code (a body and four wheels whose ground contact the test sets):
// grip mode's forces step by step, the attitude lock and its settle count, a side jump ended by a
// collision, and the references that name the car being driven.
#include "RulesWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/rotationset.h"
#include "vehiclekit/VehicleWheel.h"

namespace rulestest {
namespace {

using physics::RigidbodyConstraints;

class StuntControllerTest : public RulesWorld {
protected:
    /// A 1000 kg car without gravity with four wheels, its stunt controller at the default grip.
    game::rotationset& buildCar(const std::string& name = "Car", const engine::Vec3& at = engine::Vec3(0)) {
        engine::GameObject& car = object(name, at);
        car.setActive(false);
        car.setTag("Player");
        car.addComponent<physics::BoxCollider>().setSize({1.8f, 1, 4});
        auto& body = car.addComponent<physics::Rigidbody>();
        body.setMass(1000);
        body.setUseGravity(false);
        auto& stunts = car.addComponent<game::rotationset>();
        engine::Ref<vehiclekit::VehicleWheel>* slots[] = {&stunts.FrontLeftWheel, &stunts.FrontRightWheel,
                                                          &stunts.RearLeftWheel, &stunts.RearRightWheel};
        for (auto* slot : slots) {
            engine::GameObject& wheel = world->createObject("Wheel", &car);
            *slot = &wheel.addComponent<vehiclekit::VehicleWheel>();
        }
        car.setActive(true);
        frames(1);
        return stunts;
    }
    static void setGrounded(game::rotationset& s, int wheels) {
        vehiclekit::VehicleWheel* all[] = {s.FrontLeftWheel.get(), s.FrontRightWheel.get(), s.RearLeftWheel.get(),
                                           s.RearRightWheel.get()};
        for (int i = 0; i < 4; ++i) all[i]->isGrounded = i < wheels;
    }
};

TEST_F(StuntControllerTest, GripModePushesAgainstTheSkidAndDownOrPullsDownAfterAirtime) {
    // One 0.02 s step of the 1000 kg car at 2 m/s sideways and 10 m/s forward, with the default grip:
    //   sideways 2 × 1000 × −140 × 0.02 N → Δv −0.112 m/s;  down −10 × 55000 × 0.02 N → Δv −0.22 m/s;
    //   after 0.3 s in the air instead 2 × its weight down → Δv −0.3924 m/s.
    struct Case {
        const char* what;
        bool gripdown;
        int wheels;
        float airTime;
        engine::Vec3 dv;
    };
    const Case cases[] = {
        {"on its wheels", true, 2, 0, {-0.112f, -0.22f, 0}},
        {"just airborne", true, 0, 0.29f, {-0.112f, -0.22f, 0}},
        {"at exactly 0.3 s in the air", true, 0, 0.3f, {0, 0, 0}},
        {"past 0.3 s in the air", true, 0, 0.31f, {0, -0.3924f, 0}},
        {"grip mode off", false, 4, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::rotationset& s = buildCar(c.what);
        physics::Rigidbody& body = *s.rigid;
        setGrounded(s, c.wheels);
        s.gripdown = c.gripdown;
        s.tiresOnGround = c.wheels;
        s.airTime = c.airTime;
        const engine::Vec3 v(2, 0, 10);
        body.setVelocity(v);
        step();
        const engine::Vec3 dv = body.velocity() - v;
        EXPECT_NEAR(dv.x, c.dv.x, 1e-4);
        EXPECT_NEAR(dv.y, c.dv.y, 1e-4);
        EXPECT_NEAR(dv.z, c.dv.z, 1e-4);
        world->destroyImmediate(s.gameObject());
    }
}

TEST_F(StuntControllerTest, TheLockFreezesAFlyingCarAndTheSettleCountRestoresGripAfterLanding) {
    game::rotationset& s = buildCar();
    physics::Rigidbody& body = *s.rigid;
    s.rigidbodylose = true;
    s.gripdown = true;
    setGrounded(s, 0);
    frames(1);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(s.gripdown);
    EXPECT_EQ(s.timer, 0);

    setGrounded(s, 1); // a rear wheel touches down
    frames(1);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::None);
    EXPECT_FALSE(s.gripdown) << "the settle count has reached 1, not above";
    frames(1);
    EXPECT_TRUE(s.gripdown) << "grip mode from the second frame after the landing";

    // Inside a grip zone a flying car keeps grip mode; hanging from the helicopter, it stays frozen.
    s.gripbool = true;
    setGrounded(s, 0);
    frames(1);
    EXPECT_TRUE(s.gripdown);
    s.inheli = true;
    setGrounded(s, 4);
    frames(3);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezeRotation);

    // Once the count has passed 100 it no longer forces grip mode back on.
    s.inheli = s.gripbool = s.rigidbodylose = s.gripdown = false;
    s.timer = 100;
    frames(5);
    EXPECT_FALSE(s.gripdown);
}

TEST_F(StuntControllerTest, ASideJumpEndedByACollisionKeepsTheRotationFrozen) {
    game::rotationset& s = buildCar();
    physics::Rigidbody& body = *s.rigid;
    engine::GameObject& wall = object("Wall", {0, 0, 5});
    wall.addComponent<physics::BoxCollider>().setSize({10, 3, 1});
    world->time().setTimeScale(0.45f);
    s.sideonbool = s.rigidbodylose = true;
    body.setVelocity({0, 0, 10});
    for (int i = 0; i < 60 && s.sideonbool; ++i) frames(1);
    EXPECT_TRUE(log.contains("grounded"));
    EXPECT_FALSE(s.sideonbool);
    EXPECT_FALSE(s.rigidbodylose);
    EXPECT_TRUE(s.gripdown);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::FreezeRotation) << "nothing released the rotation";
    seconds(0.7 / 0.45);
    EXPECT_EQ(world->time().timeScale(), 0.45f);
    seconds(0.2 / 0.45);
    EXPECT_EQ(world->time().timeScale(), 1) << "0.8 s of game time after the landing";
}

TEST_F(StuntControllerTest, EveryNewCarStartsTheDrivesCoinsAtZero) {
    store.setInt("coins", 7);
    buildCar("GarageCar");
    EXPECT_EQ(store.getInt("coins"), 0);
}

TEST_F(StuntControllerTest, TheInstancesNameTheCarThatBecameActiveLast) {
    game::rotationset& first = buildCar("First");
    game::rotationset& second = buildCar("Second", {10, 0, 0});
    for (game::rotationset* s : {&first, &second})
        s->gameObject().addComponent<game::waterstunts1>(); // enabled, as Deadly Tracks has them
    EXPECT_EQ(game::rotationset::instance.get(), &second);
    EXPECT_EQ(game::waterstunts1::instance.get(), second.gameObject().getComponent<game::waterstunts1>());
    // Browsing back in the garage: the first car shows again, and is the one driven.
    second.gameObject().setActive(false);
    first.gameObject().setActive(false);
    first.gameObject().setActive(true);
    EXPECT_EQ(game::rotationset::instance.get(), &first);
    EXPECT_EQ(game::waterstunts1::instance.get(), first.gameObject().getComponent<game::waterstunts1>());
}

TEST_F(StuntControllerTest, OnlyAFlagWithTheWholeHelicopterAroundItIsAHook) {
    struct Case {
        const char* what;
        bool sound, twoChildren, animator;
        bool hook;
    };
    const Case cases[] = {
        {"the whole helicopter", true, true, true, true},
        {"a carrier without its sound", false, true, true, false},
        {"a carrier holding the hook alone", true, false, true, false},
        {"no flight animator above it", true, true, false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 30;
        engine::GameObject& main = object("Helicopter", {x, 0, 0});
        if (c.animator) main.addComponent<engine::Animator>().setEnabled(false);
        engine::GameObject& carrier = world->createObject("Carrier", &main);
        if (c.sound) carrier.addComponent<engine::AudioSource>();
        if (c.twoChildren) {
            world->createObject("Cable", &carrier);
            world->createObject("AttachPoint", &carrier);
        }
        engine::GameObject& flag = trigger("Hook", "Flag", {x, 0, 0});
        flag.setParent(&carrier);
        game::rotationset& s = buildCar(c.what, {x, 0, -20});
        s.gameObject().addComponent<game::waterstunts1>();
        s.rigid->teleport(flag.position(), engine::Quat(1, 0, 0, 0));
        frames(2);
        EXPECT_EQ(s.inheli, c.hook);
        EXPECT_EQ(flag.activeSelf(), !c.hook);
        EXPECT_EQ(s.gameObject().parent() == &carrier, c.hook);
        EXPECT_EQ(s.rigid->drag(), c.hook ? 5 : 0);
    }
}

} // namespace
} // namespace rulestest
