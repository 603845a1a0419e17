#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The game's one source of randomness; a fixed seed makes a run repeatable.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed) {}
    void seed(std::uint64_t seed) { m_engine.seed(seed); }
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_engine);
    }
    /// A float in [min, max].
    float range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(m_engine); }
    /// A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_engine;
};

} // namespace engine
