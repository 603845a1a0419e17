// Every level of the game as a player reaches it, headless and seeded: the main menu, the level list, the
// garage, then the autopilot with every set piece of the level on (NOS, the helicopter's drop, water, the
// parking bay's fill) to the completion panel, one level after another on one core. Prints the table of
// each level's car, the autopilot's time, falls and coins.
//
// Targets: every level completes (`failed` 0); the game runs at 500 times real time or faster (`realtime_x`:
// simulated seconds of play, menu and garage included, per second of wall time; `slowest_x` the slowest level).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "tests/support/MenuLevelDrive.h"

namespace {

constexpr double kFrame = 1.0 / 60; ///< s of simulated time per headless frame

std::vector<testsupport::MenuDriveReport> g_reports;

void BM_EveryLevelFromTheMenu(benchmark::State& state) {
    double wall = 0, played = 0, slowest = 1e9;
    int failed = 0;
    for (auto _ : state) {
        g_reports.clear();
        for (const auto& [mode, level] : testsupport::menuLevels()) {
            benchsupport::HeadlessGame game(true);
            if (!game.app) return state.SkipWithError(("the game did not start: " + game.error).c_str());
            long frames = 0;
            const auto start = std::chrono::steady_clock::now();
            g_reports.push_back(testsupport::driveFromMenu(
                game.app->world(),
                [&] {
                    game.app->frame(kFrame);
                    ++frames;
                },
                mode, level));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            wall += seconds;
            played += static_cast<double>(frames) * kFrame;
            slowest = std::min(slowest, static_cast<double>(frames) * kFrame / seconds);
            failed += g_reports.back().problems.empty() ? 0 : 1;
        }
    }
    state.counters["levels"] = static_cast<double>(g_reports.size());
    state.counters["failed"] = failed;
    state.counters["realtime_x"] = played / wall;
    state.counters["slowest_x"] = slowest;
    state.counters["total_s"] = wall;
}
BENCHMARK(BM_EveryLevelFromTheMenu)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%s", testsupport::menuDriveTable(g_reports).c_str());
    for (const auto& r : g_reports)
        for (const auto& problem : r.problems)
            std::printf("%s: %s\n", testsupport::menuDriveTitle(r).c_str(), problem.c_str());
    benchmark::Shutdown();
    return 0;
}
