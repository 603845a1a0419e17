// The cars on the proving ground: the top speed, the 0-100 km/h time and the skid-pad grip of each of the
// 27, as the garage shows them; then what the cars cost: building all 27 when a scene loads, and a physics
// step with one car driving while the other 26 wait inactive, against the same step with that car alone.
//
//   build/bench_cars                         the table, then the benchmarks (run from the source root)
//   build/bench_cars --update FILE           also writes the measured figures into FILE's car descriptions
//   build/bench_cars --benchmark_filter=...  the benchmarks only (no table)
//
// Targets: a dearer car better than a cheaper one in at least one figure, but for the specialists; the 27
// cars built (and their scene loaded) in under 50 ms; no measurable step cost for the inactive cars.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "game/cars/CarDesign.h"
#include "game/cars/CarTrials.h"
#include "game/vehicle/player_Car.h"
#include "physics/PhysicsWorld.h"
#include "vehiclekit/VehicleController.h"

#ifndef STUNTFALL_DEFAULT_CONTENT
#define STUNTFALL_DEFAULT_CONTENT "content"
#endif

namespace {

/// The garage's prices, by car (0 and 26 are free).
constexpr int kPrices[27] = {0,     300,   400,   500,   600,   700,   800,   900,   1000,
                             1500,  2000,  2500,  3000,  3500,  4000,  4500,  4500,  30000,
                             33500, 35000, 38000, 40000, 42500, 45000, 48500, 50000, 0};

/// The car test track as the game loads it, with its physics.
struct TestTrack {
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    engine::JsonSceneSource source{STUNTFALL_DEFAULT_CONTENT};
    physics::PhysicsWorld physics;
    std::unique_ptr<engine::World> world;
    bool ok = false;

    TestTrack() {
        registerAllTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
        world->setSceneSource(&source);
        std::vector<engine::Diagnostic> problems;
        ok = world->loadSceneNow("CarTestTrack", &problems);
        for (auto& p : problems) std::fprintf(stderr, "%s\n", p.toString().c_str());
        if (ok) world->frame(0.02);
    }
    ~TestTrack() { world.reset(); }
    engine::GameObject* car(int i) const { return world->findPath("/Cars/Car" + std::to_string(i)); }
    engine::Vec3 at(const char* path) const { return world->findPath(path)->position(); }
};

struct Row {
    int index = 0;
    std::string style, specialty;
    game::CarFigures figures;
    int hardestCap = 0;   ///< km/h: the top speed the last Mega Ramps level sets for this car
    float hardestTop = 0; ///< km/h: what the car reaches under that cap
};

bool betterInAll(const game::CarFigures& a, const game::CarFigures& b) {
    return a.topSpeed > b.topSpeed && a.zeroTo100 < b.zeroTo100 && a.lateralG > b.lateralG;
}

std::vector<Row> measureAll() {
    TestTrack track;
    std::vector<Row> rows;
    if (!track.ok) return rows;
    for (int i = 0; i < 27; ++i) {
        engine::GameObject* car = track.car(i);
        auto* design = car ? car->getComponent<game::CarDesign>() : nullptr;
        if (!design) continue;
        game::CarTrials trials(*track.world, *car);
        Row row{i, design->style, design->specialty,
                trials.measure(track.at("/StraightStart"), track.at("/SkidPadCentre"), 40)};
        // The hardest Mega Ramps level asks more of some cars than their own top speed.
        auto* controller = car->getComponent<vehiclekit::VehicleController>();
        row.hardestCap = car->getComponent<game::player_Car>()->speed.back();
        controller->topSpeed = static_cast<float>(row.hardestCap);
        game::CarFigures capped;
        trials.straightLine(track.at("/StraightStart"), capped);
        controller->topSpeed = design->topSpeed;
        car->setActive(false);
        row.hardestTop = capped.topSpeed;
        rows.push_back(row);
    }
    return rows;
}

void printTable(const std::vector<Row>& rows) {
    std::printf("%4s %-10s %-10s %7s %10s %9s %8s %16s\n", "car", "style", "specialty", "price", "top km/h", "0-100 s",
                "grip g", "level 15 cap/top");
    for (const Row& r : rows)
        std::printf("%4d %-10s %-10s %7d %10.1f %9.2f %8.2f %9d/%6.1f\n", r.index, r.style.c_str(), r.specialty.c_str(),
                    kPrices[r.index], r.figures.topSpeed, r.figures.zeroTo100, r.figures.lateralG, r.hardestCap,
                    r.hardestTop);
    int faults = 0;
    for (const Row& dear : rows)
        for (const Row& cheap : rows)
            if (kPrices[cheap.index] < kPrices[dear.index] && dear.specialty == "none" &&
                betterInAll(cheap.figures, dear.figures)) {
                std::printf("car %d is better in every figure than the dearer car %d\n", cheap.index, dear.index);
                ++faults;
            }
    std::printf("%s\n", faults ? "the table is out of order" : "every dearer car is better in some figure");
}

/// Writes the figures into the car file's stat fields, car by car in file order.
void updateFile(const std::string& path, const std::vector<Row>& rows) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::regex stats(R"("statTopSpeed": [0-9.]+, "statAcceleration": [0-9.]+, "statGrip": [0-9.]+)");
    std::string out;
    std::size_t k = 0;
    auto from = all.cbegin();
    for (std::sregex_iterator it(all.begin(), all.end(), stats), end; it != end; ++it, ++k) {
        out.append(from, all.cbegin() + it->position());
        char fields[160];
        const game::CarFigures& f = rows.at(k).figures;
        std::snprintf(fields, sizeof fields, R"("statTopSpeed": %.0f, "statAcceleration": %.1f, "statGrip": %.2f)",
                      f.topSpeed, f.zeroTo100, f.lateralG);
        out += fields;
        from = all.cbegin() + it->position() + it->length();
    }
    out.append(from, all.cend());
    std::ofstream(path) << out;
    std::printf("wrote the figures of %zu cars into %s\n", k, path.c_str());
}

// --- benchmarks -------------------------------------------------------------------------------------------

/// Building the 27 cars from their descriptions, as a scene load does (read, expand, link, check).
void BM_Build27Cars(benchmark::State& state) {
    TestTrack track;
    const std::string scene = R"({"objects": [{"name": "Cars", "components": [{"type": "CarFittings"}],
        "children": [{"include": "cars/CarModle.json"}]}]})";
    const engine::JsonSceneSource::IncludeReader read = [](const std::string& name) -> std::optional<std::string> {
        std::ifstream in(std::string(STUNTFALL_DEFAULT_CONTENT) + "/" + name);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    for (auto _ : state) {
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<engine::Diagnostic> problems;
        if (!engine::JsonSceneSource::parseText(*track.world, "scenes/Cars.json", scene, roots, problems, read))
            state.SkipWithError("the cars do not build");
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_Build27Cars)->Unit(benchmark::kMillisecond);

/// Loading the whole test track scene (the 27 cars, the ground, a camera) and installing it, as the game does.
void BM_LoadTestTrack(benchmark::State& state) {
    TestTrack track;
    for (auto _ : state)
        if (!track.world->loadSceneNow("CarTestTrack")) state.SkipWithError("the test track does not load");
}
BENCHMARK(BM_LoadTestTrack)->Unit(benchmark::kMillisecond);

/// One physics step (and frame) with car 0 driving; range 1: the other 26 cars stay in the scene,
/// inactive; 0: they are gone.
void BM_StepWithWaitingCars(benchmark::State& state) {
    TestTrack track;
    if (!track.ok) return state.SkipWithError("no test track");
    if (state.range(0) == 0)
        for (int i = 1; i < 27; ++i) track.world->destroyImmediate(*track.car(i));
    game::CarTrials trials(*track.world, *track.car(0));
    trials.placeAt(track.at("/StraightStart"), 0);
    for (auto _ : state) trials.step(0.3f, 0, 1); // round and round on the open ground
}
BENCHMARK(BM_StepWithWaitingCars)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::string update;
    bool table = true;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--update" && i + 1 < argc) update = argv[++i];
        else {
            table = table && a.rfind("--benchmark_filter", 0) != 0;
            args.push_back(argv[i]);
        }
    }
    if (table) {
        const std::vector<Row> rows = measureAll();
        printTable(rows);
        if (!update.empty()) updateFile(update, rows);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
