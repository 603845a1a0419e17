// The gameplay scene as the headless game runs it. Targets: loading "VelPlayMenu" with a level, to the end of
// its first frame, within 100 ms, from the menu (the garage opens) and on a restart (the drive starts at
// once), for the heaviest level, Mega Ramps 11 (with a base height of its own), and for the Impossible Tracks
// bonus level; a physics step of a drive costs the same with the garage's 26 inactive cars as without
// them; and the autopilot drives a level at 500x real time or faster (realtime_x).
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "app/GameApp.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "game/autopilot/Autopilot.h"
#include "physics/PhysicsWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0; ///< s: a headless frame

/// The whole headless game on a fresh data directory, with the level to play stored.
class Game : public benchsupport::HeadlessGame {
public:
    Game() : HeadlessGame(true) {}

    /// Mega Ramps level index 10 (Mega Ramps 11: a base height of its own and the most parts and pieces of
    /// all the levels), or the Impossible Tracks bonus level, entered from the menu or on a restart.
    void storeLevel(bool restart, bool bonus = false) {
        engine::SettingsStore& store = app->store();
        store.setInt("mode", bonus ? 1 : 0);
        store.setInt("level_number", bonus ? 3 : 10);
        store.setInt("bonus_level", bonus ? 1 : 0);
        store.setInt("Carselect", restart ? 1 : 0);
    }
    bool loadGameplay() {
        if (!app->world().loadSceneNow("VelPlayMenu")) return false;
        app->frame(kFrame);
        return true;
    }
};

/// The first load of the process (so it runs first), which reads and lays out every level file the scene's
/// level objects name; later loads find them laid out. The bonus level, on a restart.
void BM_GameplayFirstLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (!game->app) return state.SkipWithError(("the game did not start: " + game->error).c_str());
        game->storeLevel(true, true);
        state.ResumeTiming();
        if (!game->loadGameplay()) return state.SkipWithError("VelPlayMenu did not load");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameplayFirstLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

/// First arg 0: from the menu, the garage opens; 1: a restart, the car drops at the start at once. Second
/// arg 0: Mega Ramps 11, the heaviest level; 1: the Impossible Tracks bonus level.
void BM_GameplaySceneToFirstFrame(benchmark::State& state) {
    Game game;
    if (!game.app) return state.SkipWithError(("the game did not start: " + game.error).c_str());
    for (auto _ : state) {
        state.PauseTiming();
        game.storeLevel(state.range(0) == 1, state.range(1) == 1);
        state.ResumeTiming();
        if (!game.loadGameplay()) return state.SkipWithError("VelPlayMenu did not load");
    }
}
BENCHMARK(BM_GameplaySceneToFirstFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

/// One physics step of a drive on the start pad. Arg: how many cars the scene holds (the driven one active,
/// the others inactive in the garage's catalogue); 1 removes the 26 others first.
void BM_GameplayDriveStep(benchmark::State& state) {
    Game game;
    if (!game.app) return state.SkipWithError(("the game did not start: " + game.error).c_str());
    game.storeLevel(true);
    if (!game.loadGameplay()) return state.SkipWithError("VelPlayMenu did not load");
    engine::World& world = game.app->world();
    if (state.range(0) == 1)
        for (int car = 1; car < 27; ++car)
            if (engine::GameObject* o = world.findPath("/Cars/Car" + std::to_string(car))) world.destroyImmediate(*o);
    for (int i = 0; i < 200; ++i) world.frame(engine::Time::kFixedStep); // past the start's hold
    const physics::PhysicsWorld* physics = world.subsystem<physics::PhysicsWorld>();
    for (auto _ : state) world.frame(engine::Time::kFixedStep);
    if (const engine::GameObject* cars = world.findPath("/Cars"))
        state.counters["cars"] = static_cast<double>(cars->childCount());
    if (physics) state.counters["colliders"] = static_cast<double>(physics->colliderCount());
}
BENCHMARK(BM_GameplayDriveStep)->Arg(1)->Arg(27)->Unit(benchmark::kMicrosecond);

/// The autopilot drives the heaviest level, Mega Ramps 11, with the dearest car to a stop in the bay (where the
/// level completes) on restart after restart, in 1/60 s frames as the headless game runs them.
void BM_GameplayAutopilotDrive(benchmark::State& state) {
    Game game;
    if (!game.app) return state.SkipWithError(("the game did not start: " + game.error).c_str());
    game.app->store().setInt("MNum", 25);
    game.app->store().setInt("car25", 1);
    game.storeLevel(true);
    if (!game.loadGameplay()) return state.SkipWithError("VelPlayMenu did not load");
    int drives = 0;
    auto* autopilot = game.app->world().findObjectOfType<game::Autopilot>();
    for (auto _ : state) {
        if (!autopilot) return state.SkipWithError("the scene has no autopilot");
        autopilot->engaged = true;
        game.app->frame(kFrame);
        if (autopilot->gaveUp) return state.SkipWithError("the autopilot gave up");
        if (!autopilot->arrived) continue;
        state.PauseTiming();
        ++drives;
        if (!game.loadGameplay()) return state.SkipWithError("VelPlayMenu did not load");
        autopilot = game.app->world().findObjectOfType<game::Autopilot>();
        state.ResumeTiming();
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["drives"] = drives;
}
BENCHMARK(BM_GameplayAutopilotDrive)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
