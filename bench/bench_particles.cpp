// The particle model's cost per frame, headless (no drawing), and the front end's gathering of the same
// particles into sprites. Targets: some 4,000 live particles (twenty busy emitters: smoke, dust, sparks,
// flame) simulated within 50 us a frame on one core, and gathered within 100 us.
#include <benchmark/benchmark.h>
#include <memory>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/store/MemoryStore.h"
#include "frontend/render/SceneGather.h"

namespace {

constexpr double kFrame = 1.0 / 60; ///< real seconds per frame (s)

/// A world with twenty emitters of four presets, each moving in a circle, run until they hold their
/// steady number of particles.
struct ParticleWorld {
    ParticleWorld() {
        engine::registerEngineTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        const char* presets[] = {"tyre_smoke", "dust", "sparks", "nos_flame"};
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& o = world->createObject("Emitter" + std::to_string(i));
            auto& e = o.addComponent<engine::ParticleEmitter>();
            e.setPreset(presets[i % 4]);
            e.rate *= 8; // busier than any one car, so the sum stands for a crowded scene
            e.maxParticles = 400;
            emitters.push_back(&e);
        }
        for (int f = 0; f < 180; ++f) step();
    }
    void step() {
        angle += 0.05f;
        for (size_t i = 0; i < emitters.size(); ++i)
            emitters[i]->gameObject().setPosition(engine::Vec3(std::cos(angle + static_cast<float>(i)) * 10, 1,
                                                               std::sin(angle + static_cast<float>(i)) * 10));
        world->frame(kFrame);
    }
    int live() const {
        int n = 0;
        for (auto* e : emitters) n += static_cast<int>(e->particles().size());
        return n;
    }
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    std::unique_ptr<engine::World> world;
    std::vector<engine::ParticleEmitter*> emitters;
    float angle = 0;
};

void BM_ParticleSimulation(benchmark::State& state) {
    ParticleWorld w;
    for (auto _ : state) w.step();
    state.counters["particles"] = w.live();
}
BENCHMARK(BM_ParticleSimulation)->Unit(benchmark::kMicrosecond);

void BM_ParticleGather(benchmark::State& state) {
    ParticleWorld w;
    std::vector<frontend::Sprite> sprites;
    for (auto _ : state) {
        sprites.clear();
        frontend::gatherParticles(*w.world, sprites);
        benchmark::DoNotOptimize(sprites.data());
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_ParticleGather)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
