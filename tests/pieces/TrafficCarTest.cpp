// The traffic car: a hit from the player blinks the lights and sounds the alarm for 5 s, then it locks
// 1.5 s later; other bodies leave it alone, and a second hit adds a second blinking series.
#include "game/setpieces/trafficcar.h"

#include "engine/audio/AudioSource.h"
#include "tests/pieces/PiecesFixture.h"

namespace pieces_test {
namespace {

class TrafficCarTest : public PiecesFixture {
public:
    TrafficCarTest() {
        engine::GameObject& o = object("Traffic", {0, 0, 0});
        o.addComponent<physics::BoxCollider>().setSize({2, 1.5f, 4});
        lights = &object("Lights", {}, &o);
        lights->setActive(false);
        alarm = &object("Alarm", {}, &o).addComponent<engine::AudioSource>();
        alarm->clip = "alarm";
        lock = &object("Lock", {}, &o).addComponent<engine::AudioSource>();
        lock->clip = "click";
        traffic = &attach<game::trafficcar>(o, [&](game::trafficcar& t) {
            t.alaram = alarm;
            t.locksound = lock;
            t.lights = lights;
        });
    }

    /// Runs seconds of frames and counts how often the lights switched.
    int blinks(double s) {
        int switches = 0;
        bool was = lights->activeSelf();
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
            frames(1);
            switches += lights->activeSelf() != was;
            was = lights->activeSelf();
        }
        return switches;
    }

    /// A collision report as the physics layer sends it, from the body rb.
    void hitBy(physics::Rigidbody& rb) {
        traffic->sendCollisionEnter({&*rb.gameObject().getComponent<physics::BoxCollider>(), &rb.gameObject(), &rb});
    }

    engine::GameObject* lights = nullptr;
    engine::AudioSource* alarm = nullptr;
    engine::AudioSource* lock = nullptr;
    game::trafficcar* traffic = nullptr;
};

TEST_F(TrafficCarTest, APlayerHitBlinksAndSoundsForFiveSecondsThenLocks) {
    // The player car's body is tagged "Player"; its collider sits on an untagged child, as on a real car.
    engine::GameObject& car = object("Car", {0, 0, -5});
    car.setTag("Player");
    object("Chassis", {0, 0, -5}, &car).addComponent<physics::BoxCollider>();
    auto& rb = car.addComponent<physics::Rigidbody>();
    rb.setUseGravity(false);
    rb.setMass(1000);
    rb.setVelocity({0, 0, 8}); // it runs into the traffic car's side
    int waited = 0;
    while (!lights->activeSelf() && waited++ < 120) frames(1);
    ASSERT_TRUE(lights->activeSelf()) << "the first blink, 0.3 s after the hit";
    EXPECT_TRUE(alarm->isPlaying());
    EXPECT_EQ(blinks(4.6), 15) << "a switch every 0.3 s up to 5 s after the hit";
    EXPECT_EQ(blinks(1.4), 0);
    EXPECT_FALSE(lights->activeSelf());
    EXPECT_TRUE(alarm->isPlaying());
    EXPECT_EQ(lock->playCount(), 0u);
    seconds(0.3);
    EXPECT_FALSE(alarm->isPlaying()) << "1.5 s after the blinking stopped";
    EXPECT_EQ(lock->playCount(), 1u);
}

TEST_F(TrafficCarTest, OtherCarsDoNotSetItOff) {
    physics::Rigidbody& other = body("OtherTraffic", {0, 0, -5}, "Untagged");
    other.setVelocity({0, 0, 8});
    seconds(2);
    EXPECT_EQ(blinks(1), 0);
    EXPECT_FALSE(alarm->isPlaying());
    EXPECT_FALSE(traffic->isInvoking("lightcall"));
}

TEST_F(TrafficCarTest, ASecondHitAddsASeriesAndTheFirstEndCancelsBoth) {
    physics::Rigidbody& car = body("Car", {0, 0, -20});
    hitBy(car);
    seconds(0.15);
    hitBy(car);
    // Series at 0.3, 0.6, 0.9 and at 0.45, 0.75: five switches in the first second.
    EXPECT_EQ(blinks(0.85), 5);
    seconds(4.1); // past the first series' end at 5 s
    EXPECT_FALSE(traffic->isInvoking("lightcall"));
    EXPECT_EQ(blinks(1.3), 0);
    EXPECT_EQ(lock->playCount(), 0u);
    seconds(0.2);
    EXPECT_EQ(lock->playCount(), 1u);
    seconds(0.1);
    EXPECT_EQ(lock->playCount(), 2u) << "the second hit's own lock, 0.15 s later";
}

} // namespace
} // namespace pieces_test
