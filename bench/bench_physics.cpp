// Physics and the vehicle package: the cost of one physics step in a busy level, and how many times faster
// than real time the proving ground runs headless.
//
// Targets: a step of one car among 300 static boxes and 100 trigger volumes, contact events included,
// within 50 us on one core (Bullet's own share is reported as bullet_us); the proving ground at 200x real
// time or faster (realtime_x).
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "physics/BoxCollider.h"
#include "tests/support/ProvingGroundWorld.h"

namespace {

/// Counts the contact events its object hears.
class EventCounter : public engine::Component {
public:
    long events = 0;
    static void reflect(engine::TypeBuilder<EventCounter>&) {}

protected:
    void onTriggerEnter(const engine::Contact&) override { ++events; }
    void onTriggerStay(const engine::Contact&) override { ++events; }
    void onTriggerExit(const engine::Contact&) override { ++events; }
    void onCollisionEnter(const engine::Contact&) override { ++events; }
};

/// The proving ground with an event counter on its car and room for static boxes.
struct ProvingGround : testsupport::ProvingGroundWorld {
    ProvingGround() {
        types.add<EventCounter>("EventCounter");
        if (loaded) counter = &car->addComponent<EventCounter>();
    }

    engine::GameObject& staticBox(const std::string& name, const engine::Vec3& at, const engine::Vec3& size,
                                  bool trigger) {
        engine::GameObject& o = world->createObject(name);
        o.setPosition(at);
        auto& box = o.addComponent<physics::BoxCollider>();
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }

    EventCounter* counter = nullptr;
};

/// The car circles through a 10 x 10 grid of trigger volumes, among 300 static boxes (and the proving
/// ground's own few colliders); one frame runs exactly one physics step.
void BM_PhysicsStepCarBoxesTriggers(benchmark::State& state) {
    ProvingGround pg;
    if (!pg.loaded) return state.SkipWithError("the proving ground did not load");
    for (int i = 0; i < 300; ++i)
        pg.staticBox("Box" + std::to_string(i), {-28.0f + 2.8f * (i % 20), 1, 250.0f + 20.0f * (i / 20)}, {2, 2, 2},
                     false);
    for (int i = 0; i < 100; ++i)
        pg.staticBox("Zone" + std::to_string(i), {-10.0f + 5.0f * (i % 10), 1.5f, -25.0f + 5.0f * (i / 10)},
                     {4.5f, 3, 4.5f}, true);
    pg.car->getComponent<vehiclekit::VehicleController>()->topSpeed = 40; // a steady 13 m circle
    pg.world->controls().set("throttle", 1);
    pg.world->controls().set("steer", 0.5f);
    for (int i = 0; i < 200; ++i) pg.world->frame(engine::Time::kFixedStep); // into the circle
    const long events = pg.counter->events;
    pg.physics.setTiming(true);
    const double bullet = pg.physics.bulletSeconds();
    std::size_t overlaps = 0;
    int away = 0;
    for (auto _ : state) {
        pg.world->frame(engine::Time::kFixedStep);
        overlaps += pg.physics.overlapCount();
        if (std::abs(pg.car->position().x - 12) > 30 || std::abs(pg.car->position().z) > 30) ++away;
    }
    if (away) state.SkipWithError("the car left its circle");
    const double n = static_cast<double>(state.iterations());
    state.counters["bullet_us"] = (pg.physics.bulletSeconds() - bullet) / n * 1e6;
    state.counters["events_per_step"] = static_cast<double>(pg.counter->events - events) / n;
    state.counters["pairs"] = static_cast<double>(overlaps) / n;
    state.counters["colliders"] = static_cast<double>(pg.physics.colliderCount());
}
BENCHMARK(BM_PhysicsStepCarBoxesTriggers)->Unit(benchmark::kMicrosecond);

/// The proving ground as the headless runner plays it: 1/60 s frames, full throttle down the track and over
/// the ramp, back to the start when the car nears the far end.
void BM_ProvingGroundHeadless(benchmark::State& state) {
    ProvingGround pg;
    if (!pg.loaded) return state.SkipWithError("the proving ground did not load");
    pg.world->controls().set("throttle", 1);
    constexpr double kFrame = 1.0 / 60.0;
    for (auto _ : state) {
        pg.world->frame(kFrame);
        if (pg.car->position().z > 450 || pg.car->position().y < -5) {
            state.PauseTiming();
            pg.body->teleport({0, 0.6f, 0}, engine::Quat(1, 0, 0, 0));
            state.ResumeTiming();
        }
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProvingGroundHeadless)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
