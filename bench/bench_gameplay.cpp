// The gameplay scene as the headless game runs it. Targets: loading "VelPlayMenu" with a level, to the end of
// its first frame, within 100 ms, from the menu (the garage opens) and on a restart (the drive starts at
// once); and a physics step of a drive costs the same with the garage's 26 inactive cars as without them.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "engine/World.h"
#include "engine/store/SettingsStore.h"
#include "physics/PhysicsWorld.h"

namespace {

/// The whole headless game on a fresh data directory, removed afterwards.
class Game {
public:
    Game() {
        m_dir = (std::filesystem::temp_directory_path() / "stuntfall-bench-XXXXXX").string();
        if (!mkdtemp(m_dir.data())) return;
        CommandLine options;
        options.headless = true;
        options.dataDir = m_dir;
        options.skipSplash = true;
        std::ostringstream err;
        app = GameApp::create(options, err);
        error = err.str();
    }
    ~Game() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// A Mega Ramps level with a base height of its own, entered from the menu or on a restart.
    void storeLevel(bool restart) {
        engine::SettingsStore& store = app->store();
        store.setInt("mode", 0);
        store.setInt("level_number", 10);
        store.setInt("Carselect", restart ? 1 : 0);
    }
    bool loadGameplay() {
        if (!app->world().loadSceneNow("VelPlayMenu")) return false;
        app->frame(1.0 / 60);
        return true;
    }

    std::unique_ptr<GameApp> app;
    std::string error;

private:
    std::string m_dir;
};

/// Arg 0: from the menu, the garage opens; arg 1: a restart, the car drops at the start at once.
void BM_GameplaySceneToFirstFrame(benchmark::State& state) {
    Game game;
    if (!game.app) return state.SkipWithError(("the game did not start: " + game.error).c_str());
    for (auto _ : state) {
        state.PauseTiming();
        game.storeLevel(state.range(0) == 1);
        state.ResumeTiming();
        if (!game.loadGameplay()) return state.SkipWithError("VelPlayMenu did not load");
    }
}
BENCHMARK(BM_GameplaySceneToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
            if (engine::GameObject* o =
                    world.findPath("/CarModle/Car" + std::string(car < 10 ? "0" : "") + std::to_string(car)))
                world.destroyImmediate(*o);
    for (int i = 0; i < 200; ++i) world.frame(engine::Time::kFixedStep); // past the start's hold
    const physics::PhysicsWorld* physics = world.subsystem<physics::PhysicsWorld>();
    for (auto _ : state) world.frame(engine::Time::kFixedStep);
    if (const engine::GameObject* cars = world.findPath("/CarModle"))
        state.counters["cars"] = static_cast<double>(cars->childCount());
    if (physics) state.counters["colliders"] = static_cast<double>(physics->colliderCount());
}
BENCHMARK(BM_GameplayDriveStep)->Arg(1)->Arg(27)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
