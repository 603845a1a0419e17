// Every one of the 27 cars on every level of the game, headless: for each level the game is started once and
// each car is chosen in the garage in turn and driven by the autopilot from the slow-motion start to the
// completion panel. Prints each failed drive with the level, the car, where it was and what the autopilot was
// doing, then a row per level with its slowest car's time.
//
// Target: no drive fails (`failed` 0). `--benchmark_filter` is not needed; the run takes about a minute on
// one core.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "tests/support/MenuLevelDrive.h"

namespace {

constexpr int kCars = 27;
constexpr double kFrame = 1.0 / 60; ///< s of simulated time per headless frame

std::vector<std::vector<testsupport::MenuDriveReport>> g_levels; ///< per level, a report per car

void BM_EveryCarOnEveryLevel(benchmark::State& state) {
    double wall = 0;
    int failed = 0, drives = 0;
    for (auto _ : state) {
        g_levels.clear();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [mode, level] : testsupport::menuLevels()) {
            benchsupport::HeadlessGame game(true);
            if (!game.app) return state.SkipWithError(("the game did not start: " + game.error).c_str());
            g_levels.emplace_back();
            for (int car = 0; car < kCars; ++car) {
                g_levels.back().push_back(testsupport::driveFromMenu(
                    game.app->world(), [&] { game.app->frame(kFrame); }, mode, level, car));
                failed += g_levels.back().back().problems.empty() ? 0 : 1;
                ++drives;
            }
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["drives"] = drives;
    state.counters["failed"] = failed;
    state.counters["total_s"] = wall;
}
BENCHMARK(BM_EveryCarOnEveryLevel)->Unit(benchmark::kSecond)->Iterations(1);

/// The slowest and the quickest completed drive of a level (the first car when none completed).
std::pair<const testsupport::MenuDriveReport*, const testsupport::MenuDriveReport*>
slowestAndQuickest(const std::vector<testsupport::MenuDriveReport>& cars) {
    const testsupport::MenuDriveReport *slowest = nullptr, *quickest = nullptr;
    for (const auto& r : cars) {
        if (!r.completed) continue;
        if (!slowest || r.seconds > slowest->seconds) slowest = &r;
        if (!quickest || r.seconds < quickest->seconds) quickest = &r;
    }
    if (!slowest) slowest = quickest = &cars.front();
    return {slowest, quickest};
}

void printLevels() {
    std::printf("\nlevel                      failed  slowest car   to bay  quickest (of the cars that finish)\n");
    for (const auto& cars : g_levels) {
        const auto [slowest, quickest] = slowestAndQuickest(cars);
        const auto failed = std::count_if(cars.begin(), cars.end(), [](const auto& r) { return !r.problems.empty(); });
        std::printf("%-26s %5ld   %4d %11.1f s %6.1f s\n", cars.front().name.c_str(), static_cast<long>(failed),
                    slowest->car, slowest->seconds, quickest->seconds);
    }
    for (const auto& cars : g_levels)
        for (const auto& r : cars)
            for (const auto& problem : r.problems)
                std::printf("%s: %s\n", testsupport::menuDriveTitle(r).c_str(), problem.c_str());
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printLevels();
    benchmark::Shutdown();
    return 0;
}
