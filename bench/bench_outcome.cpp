// A whole level as the headless game plays it: the set-up of a restart, the autopilot's drive through the
// checkpoints to a stop in the finish bay, the completion with its score bars, and the completion panel's coin
// counters to their end. Target: 500 times real time or faster (the `x_real_time` counter: simulated
// seconds of play per second of wall time).
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "app/GameApp.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "game/level/coincalculate.h"

namespace {

constexpr double kFrame = 1.0 / 60; ///< s of simulated real time per headless frame
constexpr int kMaxFrames = 60 * 120;

/// The headless game, past the splash, on a fresh data directory.
struct Game : benchsupport::HeadlessGame {
    Game() : HeadlessGame(true) {}
};

bool countersDone(const engine::World& world) {
    const engine::GameObject* balance = world.findPath("/Canvas/Succsess Panel/Box/Balance/Value");
    const auto* counter = balance ? balance->getComponent<game::coincalculate>() : nullptr;
    return counter && counter->countstart && counter->current >= counter->max;
}

/// Plays Mega Ramps level 1 from the scene load to the last counter; returns the frames it took, 0 if the
/// level did not complete.
int playLevel(GameApp& app) {
    engine::SettingsStore& store = app.store();
    store.setInt("First", 1);
    store.setInt("Carselect", 1);
    store.setInt("level_number", 0);
    engine::World& world = app.world();
    if (!world.loadSceneNow("VelPlayMenu")) return 0;
    world.controls().set("autopilot", 1);
    for (int frame = 1; frame <= kMaxFrames; ++frame) {
        app.frame(kFrame);
        if (countersDone(world)) return frame;
    }
    return 0;
}

void BM_WholeLevel(benchmark::State& state) {
    Game game;
    if (!game.app) return state.SkipWithError(("the game did not start: " + game.error).c_str());
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int frames = playLevel(*game.app);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (frames == 0) return state.SkipWithError("the level did not complete");
        simulated += frames * kFrame;
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
