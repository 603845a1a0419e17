// The car's per-step physics scripts: what tyre grip and a running NOS boost cost one car each physics
// step, on their own and inside the world's step.
//
// Target: HandleTyreGrip's step and nos's frame together within a few µs (BM_GripAndNosScripts), and a
// world step of one boosted car with grip within a few µs of the same step without them (BM_CarStep/1
// against BM_CarStep/0).
#include <benchmark/benchmark.h>
#include <memory>

#include "app/TypeRegistration.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"
#include "game/vehicle/HandleTyreGrip.h"
#include "game/vehicle/nos.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace {

/// The two scripts with their callbacks in reach, so their own cost can be timed without the world's.
struct Grip : game::HandleTyreGrip {
    using game::HandleTyreGrip::onFixedUpdate;
    static void reflect(engine::TypeBuilder<Grip>& t) { t.inherit<game::HandleTyreGrip>(); }
};
struct Pickup : game::nos {
    using game::nos::onUpdate;
    static void reflect(engine::TypeBuilder<Pickup>& t) { t.inherit<game::nos>(); }
};

/// One car body (1200 kg, no gravity, nothing to hit) and a NOS pickup, with or without the scripts.
struct OneCar {
    explicit OneCar(bool withScripts) {
        registerAllTypes(types);
        types.add<Grip>("Grip");
        types.add<Pickup>("Pickup");
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
        engine::GameObject& car = world->createObject("Car");
        car.setTag("Player");
        car.addComponent<physics::BoxCollider>().setSize({1.8f, 1, 4});
        body = &car.addComponent<physics::Rigidbody>();
        body->setMass(1200);
        body->setUseGravity(false);
        if (!withScripts) return;
        grip = &car.addComponent<Grip>();
        engine::GameObject& trigger = world->createObject("NosPickup");
        trigger.setPosition({0, 0, -100});
        pickup = &trigger.addComponent<Pickup>();
        pickup->boostspeed = 1000;
        boost();
    }

    /// Starts (or restarts) the boost as a drive through the pickup would.
    void boost() {
        if (pickup) pickup->sendTriggerEnter({nullptr, &body->gameObject(), body});
    }
    /// Back to the start at a steady skid, so the forces have work to do and the car stays near the origin.
    void rewind() {
        body->teleport({0, 0, 0}, engine::Quat(1, 0, 0, 0));
        body->setVelocity({3, 0, 30});
        boost();
    }

    physics::PhysicsWorld physics;
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    std::unique_ptr<engine::World> world;
    physics::Rigidbody* body = nullptr;
    Grip* grip = nullptr;
    Pickup* pickup = nullptr;
};

/// The scripts' own work for one step: the grip's two forces and the boost's push and camera drift.
void BM_GripAndNosScripts(benchmark::State& state) {
    OneCar car(true);
    car.rewind();
    car.world->frame(engine::Time::kFixedStep); // inside a step, as the engine calls the grip
    for (auto _ : state) {
        car.grip->onFixedUpdate();
        car.pickup->onUpdate();
    }
}
BENCHMARK(BM_GripAndNosScripts)->Unit(benchmark::kMicrosecond);

/// A whole world step of one car: arg 1 with grip and a running boost, arg 0 without (the baseline).
void BM_CarStep(benchmark::State& state) {
    OneCar car(state.range(0) == 1);
    car.rewind();
    int steps = 0;
    for (auto _ : state) {
        car.world->frame(engine::Time::kFixedStep);
        if (++steps % 50 == 0) { // every simulated second
            state.PauseTiming();
            car.rewind();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CarStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
