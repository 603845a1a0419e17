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

#include "LabWorld.h"
#include "engine/World.h"
#include "tests/support/LevelDrive.h"

namespace {

std::vector<testsupport::LevelDriveReport> g_reports;

void BM_DriveEveryLevel(benchmark::State& state) {
    double total = 0;
    int failed = 0;
    for (auto _ : state) {
        g_reports.clear();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [mode, level] : testsupport::labLevels()) {
            benchsupport::LabWorld lab; // a fresh lab for each drive, as each test of the level drives has
            lab.world->random().seed(1);
            if (!lab.loadLab()) return state.SkipWithError("the level lab did not load");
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
