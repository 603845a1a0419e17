// The cost of one headless frame. Targets: an empty frame within 2 us; 1,000 active objects with an
// every-frame callback plus 10,000 pending delayed calls (10 due per frame) within 30 us on one core, and
// within 1.5x the same work as a plain loop of virtual calls and a priority queue (BM_BusyFrame's x_anchor;
// BM_BusyFramePlainLoop on its own).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>

#include "bench/HeadlessGame.h"
#include "bench/SideBySide.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/MemoryStore.h"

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
    benchsupport::HeadlessGame game;
    if (!game.app) return state.SkipWithError(game.error.c_str());
    for (auto _ : state) game.app->frame(kFrame);
}
BENCHMARK(BM_EmptyHeadlessFrame);

constexpr int kObjects = 1000, kCallsPerObject = 10, kDuePerFrame = 10;
constexpr int kPending = kObjects * kCallsPerObject;
constexpr int kHorizon = kPending / kDuePerFrame; // frames until a call comes round again
constexpr int kFramesPerBlock = 10;

/// The busy frame in the engine: every object ticks, ten of its 10,000 delayed calls fall due.
struct BusyWorld : BareWorld {
    BusyWorld() {
        for (int i = 0; i < kObjects; ++i)
            tickers.push_back(&world->createObject("Object" + std::to_string(i)).addComponent<Ticker>());
        // Object i books the calls that fall due on frames i, i + 1000, ...: ten calls a frame in all.
        for (int i = 0; i < kObjects; ++i)
            tickers[static_cast<std::size_t>(i)]->bookCalls(i / kDuePerFrame, kCallsPerObject,
                                                            kHorizon / kCallsPerObject, kHorizon);
        world->frame(kFrame); // first frames run outside the measurement
    }
    int calls() const {
        int n = 0;
        for (auto* t : tickers) n += t->calls;
        return n;
    }
    std::vector<Ticker*> tickers;
};

} // namespace

/// The plain loop's objects. Outside the anonymous namespace, and updated out of line, so the compiler cannot
/// prove there is only the one kind and turn the loop's virtual calls into plain increments, as it could not
/// in a game with many kinds of objects.
namespace plainloop {
struct Object {
    virtual ~Object() = default;
    virtual void update() = 0;
    int ticks = 0;
    int calls = 0;
};
struct Ticker final : Object {
    void update() override;
};
__attribute__((noinline)) void Ticker::update() { ++ticks; }
} // namespace plainloop

namespace {

/// The same frame as plain C++, the floor the engine is held to: the objects' virtual updates in a loop, and
/// their pending calls as callables in one priority queue (a binary heap by due time, then booking order).
class PlainLoop {
public:
    using Object = plainloop::Object;

    PlainLoop() {
        for (int i = 0; i < kObjects; ++i) m_objects.push_back(std::make_unique<plainloop::Ticker>());
        for (int i = 0; i < kObjects; ++i)
            for (int k = 0; k < kCallsPerObject; ++k)
                book(*m_objects[static_cast<std::size_t>(i)],
                     (i / kDuePerFrame + k * (kHorizon / kCallsPerObject)) * kFrame + kFrame / 2);
        frame();
    }

    void frame() {
        m_now += kFrame;
        for (auto& o : m_objects) o->update();
        while (!m_heap.empty() && m_heap.front().due <= m_now) {
            std::pop_heap(m_heap.begin(), m_heap.end(), later);
            Call call = std::move(m_heap.back());
            m_heap.pop_back();
            call.fn();
        }
    }
    std::size_t pending() const { return m_heap.size(); }

private:
    struct Call {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    static bool later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

    void book(Object& o, double delay) {
        m_heap.push_back({m_now + delay, m_order++, [this, &o] {
                              ++o.calls;
                              book(o, kHorizon * kFrame - kFrame / 2);
                          }});
        std::push_heap(m_heap.begin(), m_heap.end(), later);
    }

    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<Call> m_heap;
    double m_now = 0;
    std::uint64_t m_order = 0;
};

void BM_BusyFrame(benchmark::State& state) {
    BusyWorld w;
    PlainLoop plain;
    const int callsBefore = w.calls();
    std::int64_t frames = 0;
    benchsupport::SideBySide sides(kFramesPerBlock);
    for (auto _ : state) {
        sides.iteration(
            state, [&] { w.world->frame(kFrame); }, [&] { plain.frame(); });
        frames += kFramesPerBlock;
    }
    sides.report(state);
    state.counters["pending"] = static_cast<double>(w.world->scheduler().pendingCount());
    state.counters["due_per_frame"] =
        frames ? static_cast<double>(w.calls() - callsBefore) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BusyFrame)
    ->UseManualTime()
    ->MinTime(benchsupport::SideBySide::minTime(kFramesPerBlock))
    ->Unit(benchmark::kMicrosecond);

/// The anchor on its own.
void BM_BusyFramePlainLoop(benchmark::State& state) {
    PlainLoop plain;
    for (auto _ : state) plain.frame();
    state.counters["pending"] = static_cast<double>(plain.pending());
}
BENCHMARK(BM_BusyFramePlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
