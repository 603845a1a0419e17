// Cost in step with the size of a level: one physics step among 300, 3,000 and 30,000 static boxes beside
// Bullet alone on the same world, and a scene of that many boxes loaded, played for a frame and left.
//
// Targets: a headless physics step within 1.1x Bullet alone at every size (BM_StaticBoxesStep, x_anchor);
// a 30,000-box scene loaded, run for its first frame and unloaded within 0.3 s in all
// (BM_BoxSceneLoadUnload/30000), its cost per box (us_per_box) in step with the size.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>

#include "bench/BoxField.h"
#include "bench/SideBySide.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/scene/detail/JsonLineMap.h"

namespace {

using benchsupport::BoxFieldLayout;
using Clock = std::chrono::steady_clock;

constexpr int kStepsPerBlock = 10;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// Whether the loose boxes of both worlds stand exactly where the other's do: the two are one world.
bool sameWorld(const benchsupport::GameBoxField& game, const benchsupport::BulletBoxField& alone) {
    for (std::size_t i = 0; i < game.loose.size(); ++i) {
        const engine::Vec3 p = game.loose[i]->position();
        const btVector3& q = alone.bodies[i]->getWorldTransform().getOrigin();
        if (p.x != q.x() || p.y != q.y() || p.z != q.z()) return false;
    }
    return true;
}

void BM_StaticBoxesStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    benchsupport::GameBoxField game(n);
    benchsupport::BulletBoxField alone(n);
    for (int i = 0; i < 150; ++i) { // the loose boxes land and settle
        game.step();
        alone.step();
    }
    const bool same = sameWorld(game, alone);
    benchsupport::SideBySide sides(kStepsPerBlock);
    for (auto _ : state)
        sides.iteration(
            state, [&] { game.step(); }, [&] { alone.step(); });
    sides.report(state);
    state.counters["same_world"] = same ? 1 : 0;
    state.counters["colliders"] = static_cast<double>(game.physics.colliderCount());
}
BENCHMARK(BM_StaticBoxesStep)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(30000)
    ->UseManualTime()
    ->MinTime(benchsupport::SideBySide::minTime(kStepsPerBlock))
    ->Unit(benchmark::kMicrosecond);

/// The anchor on its own: Bullet alone stepping the same world.
void BM_StaticBoxesStepBulletAlone(benchmark::State& state) {
    benchsupport::BulletBoxField alone(static_cast<int>(state.range(0)));
    for (int i = 0; i < 150; ++i) alone.step();
    for (auto _ : state) alone.step();
}
BENCHMARK(BM_StaticBoxesStepBulletAlone)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

/// A scene file of n boxes under one root, each with its collider and its look, as a level lays them out.
std::string boxScene(int n) {
    const BoxFieldLayout layout(n);
    std::ostringstream out;
    out << "{\n  \"objects\": [\n    {\n      \"name\": \"Course\",\n      \"children\": [\n";
    for (int i = 0; i < n; ++i) {
        const engine::Vec3 p = layout.staticBox(i);
        out << "        { \"name\": \"Box" << i << "\", \"position\": [" << p.x << ", " << p.y << ", " << p.z
            << "],\n          \"components\": [{ \"type\": \"BoxCollider\", \"fields\": { \"size\": [2, 2, 2] } },\n"
            << "                         { \"type\": \"MeshRenderer\", \"fields\": { \"shape\": \"box\", \"size\": "
               "[2, 2, 2], \"colour\": \"#8a8a8a\" } }] }"
            << (i + 1 < n ? ",\n" : "\n");
    }
    out << "      ]\n    }\n  ]\n}\n";
    return out.str();
}

/// Serves the generated box scene as "Boxes" and an empty scene as "Empty", timing the loader's reading of
/// them (the JSON, its line map, the objects and their fields: everything of a load before the install).
class GeneratedScenes : public engine::SceneSource {
public:
    explicit GeneratedScenes(std::string boxes) : text(std::move(boxes)) {}
    bool build(engine::World& world, const std::string& name, std::vector<std::unique_ptr<engine::GameObject>>& roots,
               std::vector<engine::Diagnostic>& diagnostics) override {
        const auto start = Clock::now();
        const bool built =
            name == "Boxes" ? engine::JsonSceneSource::parseText(world, "scenes/Boxes.json", text, roots, diagnostics)
                            : engine::JsonSceneSource::parseText(world, "scenes/Empty.json", "{\"objects\": []}", roots,
                                                                 diagnostics);
        if (name == "Boxes") readSeconds += secondsSince(start);
        return built;
    }
    std::string text;
    double readSeconds = 0;
};

/// Bullet alone taking the same boxes in, stepping once and letting them go.
double bulletAloneLoadUnload(int n) {
    const auto start = Clock::now();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setForceUpdateAllAabbs(false);
    const BoxFieldLayout layout(n);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < n; ++i) {
        const engine::Vec3 p = layout.staticBox(i);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        objects.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(objects.back().get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::DefaultFilter);
        objects.back()->setActivationState(ISLAND_SLEEPING);
    }
    world.stepSimulation(0.02f, 1, 0.02f);
    for (auto& o : objects) world.removeCollisionObject(o.get());
    objects.clear();
    shapes.clear();
    return secondsSince(start);
}

/// The load (read_ms, the loader reading the file into objects, of which line_map_ms is its JSON-pointer line
/// map of the text; install_ms, the objects entering the world and their components enabled), the first frame
/// (the colliders go into Bullet, one step), the unload (the next scene, empty, replaces it), each in ms, and
/// without_line_map_ms what is left of the whole without the line map, after_read_ms without the reading
/// (install, first frame and unload); anchor_ms is Bullet alone taking the boxes in, stepping once and letting
/// them go.
void BM_BoxSceneLoadUnload(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    benchsupport::GamePhysicsWorld game;
    GeneratedScenes scenes(boxScene(n));
    game.world->setSceneSource(&scenes);
    double load = 0, first = 0, unload = 0, lineMap = 0, anchor = 0;
    bool ok = true;
    for (auto _ : state) {
        auto start = Clock::now();
        ok = game.world->loadSceneNow("Boxes") && ok;
        const double loaded = secondsSince(start);
        start = Clock::now();
        game.world->frame(engine::Time::kFixedStep);
        const double played = secondsSince(start);
        ok = game.physics.colliderCount() == static_cast<std::size_t>(n) && ok;
        start = Clock::now();
        ok = game.world->loadSceneNow("Empty") && ok;
        const double left = secondsSince(start);
        state.SetIterationTime(loaded + played + left);
        load += loaded;
        first += played;
        unload += left;
        start = Clock::now();
        benchmark::DoNotOptimize(engine::detail::JsonLineMap(scenes.text));
        lineMap += secondsSince(start);
        anchor += bulletAloneLoadUnload(n);
    }
    if (!ok) return state.SkipWithError("the box scene did not load, or not all its colliders went in");
    const double runs = static_cast<double>(state.iterations());
    const double total = load + first + unload;
    state.counters["read_ms"] = scenes.readSeconds / runs * 1e3;
    state.counters["install_ms"] = (load - scenes.readSeconds) / runs * 1e3;
    state.counters["first_frame_ms"] = first / runs * 1e3;
    state.counters["unload_ms"] = unload / runs * 1e3;
    state.counters["line_map_ms"] = lineMap / runs * 1e3;
    state.counters["ms"] = total / runs * 1e3;
    state.counters["without_line_map_ms"] = (total - lineMap) / runs * 1e3;
    // What is left when the reading is taken away: the objects entering the world, Bullet, and leaving.
    const double afterReading = total - scenes.readSeconds;
    state.counters["after_read_ms"] = afterReading / runs * 1e3;
    state.counters["after_read_us_per_box"] = afterReading / runs / n * 1e6;
    state.counters["us_per_box"] = total / runs / n * 1e6;
    state.counters["anchor_ms"] = anchor / runs * 1e3;
    state.counters["x_anchor"] = total / anchor;
}
BENCHMARK(BM_BoxSceneLoadUnload)->Arg(300)->Arg(3000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
