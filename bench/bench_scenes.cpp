// Loading the game's own scenes in the headless game: the main menu and the gameplay scene, each to its
// first frame, and the share of the load the scene loader spends on its JSON-pointer line map, which only
// an error message needs.
//
// Target: the line map a small part of a load (line_map_share, its time over the load's; 0.22 of a menu load
// when every load builds it).
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/HeadlessGame.h"
#include "engine/scene/detail/JsonLineMap.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string sceneText(const std::string& name) {
    std::ifstream in(std::string(STUNTFALL_CONTENT) + "/scenes/" + name + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The scene named by the benchmark's label loaded again and again, with its first frame each time.
void BM_SceneLoad(benchmark::State& state, const std::string& scene) {
    benchsupport::HeadlessGame game(true);
    if (!game.app) return state.SkipWithError(game.error.c_str());
    GameApp& app = *game.app;
    const std::string text = sceneText(scene);
    double load = 0, lineMap = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!app.world().loadSceneNow(scene)) return state.SkipWithError("the scene did not load");
        app.frame(1.0 / 60);
        load += secondsSince(start);
        state.PauseTiming();
        start = Clock::now();
        benchmark::DoNotOptimize(engine::detail::JsonLineMap(text));
        lineMap += secondsSince(start);
        state.ResumeTiming();
    }
    state.counters["line_map_ms"] = lineMap / static_cast<double>(state.iterations()) * 1e3;
    state.counters["line_map_share"] = load > 0 ? lineMap / load : 0;
}
BENCHMARK_CAPTURE(BM_SceneLoad, menu, std::string("VelUser"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, gameplay, std::string("VelPlayMenu"))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
