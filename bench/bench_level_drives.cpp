// Every level of the game driven by the autopilot in the level lab, headless and seeded, one after another
// on one core: the table of each level's length, the autopilot's time, falls and coins, and the speeds the
// level asks of a car, so a level that became impossible or trivial shows at once.
//
// Target: all 46 drives within 5 minutes on two cores (this runs them on one; `total_s` is its wall time).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "physics/PhysicsWorld.h"
#include "tests/support/LevelDrive.h"

namespace {

/// The level lab on the shipped content, loaded to its first frame.
struct Lab {
    physics::PhysicsWorld physics;
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    engine::JsonSceneSource source{STUNTFALL_CONTENT};
    std::unique_ptr<engine::World> world;

    bool load() {
        registerAllTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
        world->setSceneSource(&source);
        world->content().setRoot(STUNTFALL_CONTENT);
        world->random().seed(1);
        if (!world->loadSceneNow("LevelLab")) return false;
        world->frame(1.0 / 60);
        return true;
    }
};

std::vector<testsupport::LevelDriveReport> g_reports;

void BM_DriveEveryLevel(benchmark::State& state) {
    double total = 0;
    int failed = 0;
    for (auto _ : state) {
        g_reports.clear();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [mode, level] : testsupport::labLevels()) {
            Lab lab; // a fresh lab for each drive, as each test of the level drives has
            if (!lab.load()) return state.SkipWithError("the level lab did not load");
            g_reports.push_back(testsupport::driveLevel(*lab.world, mode, level));
            failed += g_reports.back().problems.empty() ? 0 : 1;
        }
        total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double played = 0;
    for (const auto& r : g_reports) played += r.seconds;
    state.counters["levels"] = static_cast<double>(g_reports.size());
    state.counters["failed"] = failed;
    state.counters["total_s"] = total;
    state.counters["played_s"] = played;
}
BENCHMARK(BM_DriveEveryLevel)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%s", testsupport::driveTable(g_reports).c_str());
    for (const auto& r : g_reports)
        for (const std::string& p : r.problems) std::printf("%s: %s\n", testsupport::levelTitle(r).c_str(), p.c_str());
    return 0;
}
