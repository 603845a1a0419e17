// The driven car's rules: what the stunt controller, the grip forces and the contact rules cost per physics
// step, and how fast a headless level with its set pieces plays.
//
// Targets: the car's rules within 5 us a step (`rules_us`: the step's time with the car's rules minus its
// time without them, the car circling in water with the attitude lock on, grip mode and the tyre grip both
// pushing, and its water and damage rules listening); a level with NOS, water, the parking fill and its
// completion at 500 times real time or faster (`x_real_time`).
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "game/autopilot/Autopilot.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/CarDamage.h"
#include "game/vehicle/HandleTyreGrip.h"
#include "game/vehicle/player_Car.h"
#include "game/vehicle/rotationset.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "tests/support/HeadlessWorld.h"
#include "vehiclekit/VehicleController.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The test course's scenes with a drive under way in Deadly Tracks.
struct Course : testsupport::HeadlessWorld {
    explicit Course(const std::string& scene, int level = 0) : HeadlessWorld(STUNTFALL_TEST_CONTENT) {
        store.setInt("mode", 2);
        store.setInt("level_number", level);
        store.setInt("Carselect", 1);
        loaded = world->loadSceneNow(scene);
        if (loaded) frames(3 * 60);
    }
    bool loaded = false;
};

/// The components of the car's rules that the measurement switches on and off together.
std::vector<engine::Component*> carRules(engine::GameObject& car) {
    return {car.getComponent<game::player_Car>(),     car.getComponent<game::rotationset>(),
            car.getComponent<game::HandleTyreGrip>(), car.getComponent<game::CarDamage>(),
            car.getComponent<game::waterstunts1>(),   car.getComponent<game::waterstunts>()};
}

void BM_DrivenCarRulesPerStep(benchmark::State& state) {
    Course course("rules_course");
    if (!course.loaded) return state.SkipWithError("the test course did not load");
    engine::World& world = *course.world;
    engine::GameObject& car = *world.findPath("/Cars/Car0");
    // A pool round the car, where it circles slowly on its wheels.
    engine::GameObject& pool = world.createObject("Pool");
    pool.setTag("swim");
    pool.setPosition(car.position());
    auto& water = pool.addComponent<physics::BoxCollider>();
    water.setTrigger(true);
    water.setSize({80, 4, 80});
    car.getComponent<vehiclekit::VehicleController>()->topSpeed = 30;
    car.getComponent<game::HandleTyreGrip>()->setEnabled(true);
    world.findPath("/Canvas/DrivePanel/GearLever")->getComponent<engine::Scrollbar>()->setValue(0);
    world.controls().set("throttle", 1);
    world.controls().set("steer", 0.6f);
    course.frames(200, engine::Time::kFixedStep);
    const std::vector<engine::Component*> rules = carRules(car);
    auto* stunts = car.getComponent<game::rotationset>();
    double with = 0, without = 0;
    long steps = 0;
    for (auto _ : state) {
        for (bool on : {true, false}) {
            for (engine::Component* c : rules)
                if (c) c->setEnabled(on);
            stunts->rigidbodylose = stunts->gripdown = true; // the lock and grip mode both at work
            const auto start = Clock::now();
            course.frames(100, engine::Time::kFixedStep); // one physics step a frame
            (on ? with : without) += std::chrono::duration<double>(Clock::now() - start).count();
        }
        steps += 100;
    }
    if (glm::length(car.position() - pool.position()) > 38) state.SkipWithError("the car left the pool");
    state.counters["rules_us"] = (with - without) / static_cast<double>(steps) * 1e6;
    state.counters["step_us"] = with / static_cast<double>(steps) * 1e6;
}
BENCHMARK(BM_DrivenCarRulesPerStep)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_HeadlessLevelWithSetPieces(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Course course("rules_levels");
        if (!course.loaded) return state.SkipWithError("the test levels did not load");
        course.world->findObjectOfType<game::Autopilot>()->engaged = true;
        const engine::GameObject* done = course.world->findPath("/Canvas/Succsess Panel");
        const auto start = Clock::now();
        int frames = 0;
        for (; frames < 60 * 150 && !done->activeInHierarchy(); ++frames) course.frames(1);
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += frames / 60.0;
        if (!done->activeInHierarchy()) return state.SkipWithError("the level did not complete");
    }
    state.counters["x_real_time"] = simulated / wall;
    state.counters["level_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessLevelWithSetPieces)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
