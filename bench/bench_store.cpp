// Saved-progress store on a real file: a committed write should cost well under 100 us, so the game can
// save on every coin without a frame hitch; and within 1.2x raw SQLite with the same settings at the median
// and 1.5x at the 99th percentile (BM_SetIntBesideRawSqlite, x_p50 and x_p99).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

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

/// SQLite alone with the store's settings (a WAL journal, synchronous=NORMAL, the same table and upsert),
/// each write its own committed transaction: the anchor of the store's writes.
class RawSqlite {
public:
    /// In a fresh temp folder of its own; usable() says whether it opened.
    RawSqlite() {
        try {
            m_dir = std::make_unique<testsupport::TempDir>("bench-raw");
        } catch (const std::exception&) { return; }
        if (sqlite3_open(m_dir->file("raw.db").c_str(), &m_db) != SQLITE_OK) return;
        const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=4194304;"
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
        if (sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                           "excluded.value",
                           -1, &m_upsert, nullptr);
    }
    ~RawSqlite() {
        sqlite3_finalize(m_upsert);
        sqlite3_close(m_db);
    }
    bool usable() const { return m_upsert != nullptr; }
    bool setInt(const char* key, int value) {
        sqlite3_bind_text(m_upsert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int64(m_upsert, 2, value);
        const bool done = sqlite3_step(m_upsert) == SQLITE_DONE;
        sqlite3_reset(m_upsert);
        return done;
    }

private:
    std::unique_ptr<testsupport::TempDir> m_dir; // outlives the database in it
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
};

/// The p-th fraction of sorted samples (0.5 the median, 0.99 the 99th percentile).
double percentile(std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    const auto at = static_cast<std::ptrdiff_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[static_cast<std::size_t>(at)];
}

/// The store's committed write and raw SQLite's, one after the other on the same disk, so both see the same
/// machine; the benchmark's time is the store's.
void BM_SetIntBesideRawSqlite(benchmark::State& state) {
    BenchStore bench;
    if (!bench.usable(state)) return;
    RawSqlite raw;
    if (!raw.usable()) return state.SkipWithError("raw SQLite could not be opened");
    std::vector<double> ours, anchor;
    int coins = 0;
    bool ok = true;
    for (auto _ : state) {
        ++coins;
        auto start = std::chrono::steady_clock::now();
        bench.store->setInt("Coins", coins);
        auto middle = std::chrono::steady_clock::now();
        ok = raw.setInt("Coins", coins) && ok;
        auto end = std::chrono::steady_clock::now();
        const std::chrono::duration<double> mine = middle - start, theirs = end - middle;
        state.SetIterationTime(mine.count());
        ours.push_back(mine.count() * 1e6);
        anchor.push_back(theirs.count() * 1e6);
    }
    if (!ok) return state.SkipWithError("a raw SQLite write failed");
    const double p50 = percentile(ours, 0.5), p99 = percentile(ours, 0.99);
    const double anchorP50 = percentile(anchor, 0.5), anchorP99 = percentile(anchor, 0.99);
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    state.counters["anchor_p50_us"] = anchorP50;
    state.counters["anchor_p99_us"] = anchorP99;
    state.counters["x_p50"] = anchorP50 > 0 ? p50 / anchorP50 : 0;
    state.counters["x_p99"] = anchorP99 > 0 ? p99 / anchorP99 : 0;
    bench.usable(state);
}
BENCHMARK(BM_SetIntBesideRawSqlite)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMicrosecond);

/// The anchor on its own.
void BM_SetIntRawSqlite(benchmark::State& state) {
    RawSqlite raw;
    if (!raw.usable()) return state.SkipWithError("raw SQLite could not be opened");
    int coins = 0;
    for (auto _ : state)
        if (!raw.setInt("Coins", ++coins)) return state.SkipWithError("a raw SQLite write failed");
}
BENCHMARK(BM_SetIntRawSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Each repetition's mean includes the journal checkpoints that run every thousand writes (on their own
// thread); the median is over repetitions.
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetMany10)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
