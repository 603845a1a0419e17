#pragma once
// Two workloads timed in alternating blocks, so that both see the same machine: on a shared, loaded machine a
// ratio of two separately timed benchmarks measures the load as much as the code.
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace benchsupport {

/// Runs `block` calls of ours, then `block` of the anchor, once per benchmark iteration. The benchmark's
/// own time is ours per call: register it with ->UseManualTime()->MinTime(minTime(block)). report() adds
/// the per-call figures and the ratio as counters:
///     <unit>        ours per call         anchor_<unit>  the anchor per call
///     x_anchor      ours / anchor
class SideBySide {
public:
    using Clock = std::chrono::steady_clock;

    explicit SideBySide(int block) : m_block(block) {}

    /// The benchmark's minimum (manual) time for about a second of running in all, both sides together.
    static constexpr double minTime(int block) { return 0.5 / block; }

    template <class Ours, class Anchor>
    void iteration(benchmark::State& state, Ours&& ours, Anchor&& anchor) {
        const auto start = Clock::now();
        for (int i = 0; i < m_block; ++i) ours();
        const auto middle = Clock::now();
        for (int i = 0; i < m_block; ++i) anchor();
        const auto end = Clock::now();
        const double oursSeconds = std::chrono::duration<double>(middle - start).count();
        m_ours += oursSeconds;
        m_anchor += std::chrono::duration<double>(end - middle).count();
        m_calls += m_block;
        state.SetIterationTime(oursSeconds / m_block);
    }

    /// Counters in microseconds (scale 1e6) or milliseconds (1e3), named after unit ("us", "ms").
    void report(benchmark::State& state, const std::string& unit = "us", double scale = 1e6) const {
        if (m_calls == 0 || m_anchor <= 0) return;
        const double calls = static_cast<double>(m_calls);
        state.counters[unit] = m_ours / calls * scale;
        state.counters["anchor_" + unit] = m_anchor / calls * scale;
        state.counters["x_anchor"] = m_ours / m_anchor;
    }

private:
    int m_block;
    long long m_calls = 0;
    double m_ours = 0, m_anchor = 0;
};

} // namespace benchsupport
