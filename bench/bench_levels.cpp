// Levels: reading and laying out the biggest level file, building its course into the scene, loading the
// level lab to its first frame (the gameplay scene loads as much, with one level built), and the autopilot
// driving a level headless.
//
// Targets: the lab scene with its first level built within 100 ms to its first frame (BM_LabFirstLoad, the
// first load in the process; BM_LabReload, a restart); every level read and built within 100 ms
// (BM_LoadEachLevel, slowest_ms); an edited level file rebuilt by --watch within 100 ms of the save
// (BM_WatchSeesAnEdit, worst_ms); a level driven by the autopilot at 500x real time or faster (realtime_x).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LabWorld.h"
#include "engine/World.h"
#include "game/autopilot/Autopilot.h"
#include "game/track/LevelBuilder.h"
#include "game/track/LevelLab.h"
#include "game/track/LevelReader.h"
#include "game/track/LevelWatch.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kBiggest = "levels/megaramps13.lvl"; ///< among the most parts and pieces, the slowest to load
constexpr double kFrame = 1.0 / 60.0;

using Lab = benchsupport::LabWorld;

/// The lab loaded to its first frame, its level files read for the first time in the process (it runs
/// first), then loaded again as a restart does, with the files already laid out.
void BM_LabLoadToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto lab = std::make_unique<Lab>();
        state.ResumeTiming();
        if (!lab->loadLab()) return state.SkipWithError("the level lab did not load");
        state.PauseTiming();
        lab.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LabLoadToFirstFrame)->Name("BM_LabFirstLoad")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LabLoadToFirstFrame)->Name("BM_LabReload")->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadBiggestLevel(benchmark::State& state) {
    Lab lab;
    const std::string text = lab.text(kBiggest);
    std::size_t parts = 0;
    for (auto _ : state) {
        game::LevelReadResult read = game::readLevel(text, kBiggest);
        if (!read.layout) return state.SkipWithError("the level does not read clean");
        parts = read.layout->parts.size() + read.layout->copies.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["objects"] = static_cast<double>(parts);
}
BENCHMARK(BM_ReadBiggestLevel)->Unit(benchmark::kMicrosecond);

void BM_BuildBiggestLevel(benchmark::State& state) {
    Lab lab;
    if (!lab.loadLab()) return state.SkipWithError("the level lab did not load");
    const game::LevelReadResult read = game::readLevel(lab.text(kBiggest), kBiggest);
    if (!read.layout) return state.SkipWithError("the level does not read clean");
    for (auto _ : state) {
        engine::GameObject& level = lab.world->createObject("Level");
        game::buildLevel(*lab.world, *read.layout, level);
        state.PauseTiming();
        lab.world->destroyImmediate(level);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBiggestLevel)->Unit(benchmark::kMillisecond);

/// Every shipped level read, laid out and built into the lab from its text, as the first load of a scene
/// that holds it does (the file read afresh, nothing cached): the slowest is the figure to keep under
/// 100 ms. A rebuild by --watch costs the same, after at most 50 ms until it looks at the file.
void BM_LoadEachLevel(benchmark::State& state) {
    Lab lab;
    if (!lab.loadLab()) return state.SkipWithError("the level lab did not load");
    const auto files = lab.world->content().list("levels", ".lvl");
    double slowest = 0, total = 0;
    std::string slowestFile;
    for (auto _ : state) {
        for (const std::string& file : files) {
            const auto start = std::chrono::steady_clock::now();
            const game::LevelReadResult read = game::readLevel(lab.text(file), file);
            if (!read.layout) return state.SkipWithError((file + " does not read clean").c_str());
            engine::GameObject& level = lab.world->createObject("Level");
            game::buildLevel(*lab.world, *read.layout, level);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            if (ms > slowest) slowest = ms, slowestFile = file;
            state.PauseTiming();
            lab.world->destroyImmediate(level);
            state.ResumeTiming();
        }
    }
    state.counters["levels"] = static_cast<double>(files.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_ms"] = total / static_cast<double>(files.size() * state.iterations());
    state.SetLabel("slowest: " + slowestFile);
}
BENCHMARK(BM_LoadEachLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

/// --watch on a copy of the content while the lab plays Mega Ramps 1: the level file saved with a change,
/// frames run as fast as they go until the watch has rebuilt the course. The figure to keep under 100 ms
/// is the worst time from the save to the rebuilt course (a look every 50 ms, then the rebuild).
void BM_WatchSeesAnEdit(benchmark::State& state) {
    testsupport::TempDir dir("bench-watch");
    for (const char* folder : {"scenes", "levels"})
        std::filesystem::copy(std::filesystem::path(STUNTFALL_CONTENT) / folder, dir.path() / folder,
                              std::filesystem::copy_options::recursive);
    Lab lab(dir.path().string());
    if (!lab.loadLab()) return state.SkipWithError("the level lab did not load");
    game::watchLevels(*lab.world);
    auto* watch = lab.world->findObjectOfType<game::LevelWatch>();
    const std::string original = lab.text("levels/megaramps1.lvl");
    double worst = 0;
    for (auto _ : state) {
        const int before = watch->rebuilds;
        std::ofstream(dir.file("levels/megaramps1.lvl"))
            << (before % 2 ? original : original + "# saved again " + std::to_string(before) + "\n");
        const auto saved = std::chrono::steady_clock::now();
        while (watch->rebuilds == before && std::chrono::steady_clock::now() - saved < std::chrono::seconds(1))
            lab.world->frame(kFrame);
        worst = std::max(worst,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - saved).count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["problems"] = static_cast<double>(watch->problems.size());
}
BENCHMARK(BM_WatchSeesAnEdit)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Mega Ramps 2 (the big ramp and two long jumps) driven by the autopilot in 1/60 s frames, from the start
/// again whenever it has parked.
void BM_AutopilotDrivesALevel(benchmark::State& state) {
    Lab lab;
    if (!lab.loadLab()) return state.SkipWithError("the level lab did not load");
    auto* levelLab = lab.world->findObjectOfType<game::LevelLab>();
    auto* autopilot = lab.world->findObjectOfType<game::Autopilot>();
    levelLab->level = 1;
    levelLab->Play();
    autopilot->engaged = true;
    int drives = 0;
    for (auto _ : state) {
        lab.world->frame(kFrame);
        if (autopilot->gaveUp) return state.SkipWithError("the autopilot gave up");
        if (!autopilot->arrived) continue;
        state.PauseTiming();
        ++drives;
        levelLab->Play();
        lab.world->frame(kFrame);
        state.ResumeTiming();
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["drives"] = drives;
}
BENCHMARK(BM_AutopilotDrivesALevel)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
