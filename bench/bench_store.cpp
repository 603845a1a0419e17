// Saved-progress store on a real file: a committed write should cost well under 100 us, so the game can
// save on every coin without a frame hitch.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace {

/// A store in a fresh temp folder, removed afterwards. Set TMPDIR to measure another disk.
class BenchStore {
public:
    BenchStore() {
        try {
            m_dir = std::make_unique<testsupport::TempDir>("bench");
        } catch (const std::exception&) { return; } // usable() reports it
        store = engine::SqliteStore::open(m_dir->file("progress.db"), log);
    }
    ~BenchStore() { store.reset(); } // closed before its folder goes
    /// False (and the benchmark marked as failed) when the store could not be opened or a write failed.
    bool usable(benchmark::State& state) const {
        if (store && log.lines().empty()) return true;
        state.SkipWithError("the store could not be opened or reported an error");
        return false;
    }

    engine::Log log;
    std::unique_ptr<engine::SqliteStore> store;

private:
    std::unique_ptr<testsupport::TempDir> m_dir;
};

// max_us is the slowest single write of the repetition: the frame hitch a save can cause.
void BM_SetIntCommitted(benchmark::State& state) {
    BenchStore bench;
    if (!bench.usable(state)) return;
    int coins = 0;
    double slowestUs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.store->setInt("Coins", ++coins);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        slowestUs = std::max(slowestUs, took.count());
    }
    state.counters["max_us"] = slowestUs;
    bench.usable(state);
}

void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.usable(state)) return;
    bench.store->setInt("Coins", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->getInt("Coins"));
}

void BM_SetMany10(benchmark::State& state) {
    BenchStore bench;
    if (!bench.usable(state)) return;
    std::vector<engine::StoreEntry> entries;
    for (int i = 0; i < 10; ++i) entries.push_back({"Level" + std::to_string(i) + "Stars", 0LL});
    long long round = 0;
    for (auto _ : state) {
        ++round;
        for (auto& entry : entries) entry.value = round;
        bench.store->setMany(entries);
    }
    bench.usable(state);
}

// Each repetition's mean includes the journal checkpoints that run every thousand writes (on their own
// thread); the median is over repetitions.
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetMany10)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
