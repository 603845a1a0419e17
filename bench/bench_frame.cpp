// The cost of one headless frame. Targets: an empty frame within 2 us; 1,000 active objects with an
// every-frame callback plus 10,000 pending delayed calls (10 due per frame) within 30 us on one core.
#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/MemoryStore.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 60; ///< real seconds per headless frame (s)

/// A script that does a little work every frame, as the game's per-frame scripts do.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    int calls = 0;

    static void reflect(engine::TypeBuilder<Ticker>&) {}

    /// Keeps `count` delayed calls pending: each falls due mid-frame and, when it runs, books itself again
    /// `horizon` frames later, so the pending count and the number due per frame stay steady.
    void bookCalls(int first, int count, int spacing, int horizon) {
        for (int k = 0; k < count; ++k) book((first + k * spacing) * kFrame + kFrame / 2, horizon);
    }

protected:
    void onUpdate() override { ++ticks; }

private:
    void book(double delay, int horizon) {
        invoke("tick", delay, [this, horizon] {
            ++calls;
            book(horizon * kFrame - kFrame / 2, horizon);
        });
    }
};

/// An engine world with nothing in it but its services.
struct BareWorld {
    BareWorld() {
        types.add<Ticker>("Ticker");
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
    }
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    std::unique_ptr<engine::World> world;
};

void BM_EmptyWorldFrame(benchmark::State& state) {
    BareWorld w;
    for (auto _ : state) w.world->frame(kFrame);
}
BENCHMARK(BM_EmptyWorldFrame);

/// The whole headless game with no scene: the world, its physics world (empty) and the ads' countdown.
void BM_EmptyHeadlessFrame(benchmark::State& state) {
    std::unique_ptr<testsupport::TempDir> dir;
    try {
        dir = std::make_unique<testsupport::TempDir>("bench");
    } catch (const std::exception& e) { return state.SkipWithError(e.what()); }
    CommandLine options;
    options.headless = true;
    options.dataDir = dir->path().string();
    std::ostringstream err;
    auto app = GameApp::create(options, err);
    if (!app) return state.SkipWithError(err.str().c_str());
    for (auto _ : state) app->frame(kFrame);
}
BENCHMARK(BM_EmptyHeadlessFrame);

void BM_BusyFrame(benchmark::State& state) {
    constexpr int kObjects = 1000, kCallsPerObject = 10, kDuePerFrame = 10;
    constexpr int kPending = kObjects * kCallsPerObject;
    constexpr int kHorizon = kPending / kDuePerFrame; // frames until a call comes round again
    BareWorld w;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kObjects; ++i)
        tickers.push_back(&w.world->createObject("Object" + std::to_string(i)).addComponent<Ticker>());
    // Object i books the calls that fall due on frames i, i + 1000, ...: ten calls a frame in all.
    for (int i = 0; i < kObjects; ++i)
        tickers[static_cast<std::size_t>(i)]->bookCalls(i / kDuePerFrame, kCallsPerObject, kHorizon / kCallsPerObject,
                                                        kHorizon);
    w.world->frame(kFrame); // first frames run outside the measurement
    const int callsBefore = [&] {
        int n = 0;
        for (auto* t : tickers) n += t->calls;
        return n;
    }();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.world->frame(kFrame);
        ++frames;
    }
    int calls = -callsBefore;
    for (auto* t : tickers) calls += t->calls;
    state.counters["pending"] = static_cast<double>(w.world->scheduler().pendingCount());
    state.counters["due_per_frame"] = frames ? static_cast<double>(calls) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
