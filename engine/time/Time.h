#pragma once
#include <cstdint>

namespace engine {

/// Frame and step timing. The physics step has a fixed length of game time; the time scale changes how
/// much game time each real second feeds in, so car tuning does not change with slow motion.
class Time {
public:
    static constexpr double kFixedStep = 0.02; ///< game seconds per physics step (50 Hz)
    static constexpr double kMaxFrame = 0.25;  ///< a longer real frame is clamped, to avoid a spiral of death
    static constexpr int kMaxStepsPerFrame = 8;

    /// Game seconds of this frame (clamped real delta × time scale); inside a physics step, the step length.
    float deltaTime() const { return m_inFixedStep ? static_cast<float>(kFixedStep) : m_delta; }
    /// Real seconds of this frame, clamped, not scaled.
    float unscaledDeltaTime() const { return m_unscaledDelta; }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    /// Game seconds since the world started.
    double time() const { return m_time; }
    /// Real seconds since the world started.
    double unscaledTime() const { return m_unscaledTime; }
    std::uint64_t frameCount() const { return m_frameCount; }
    bool inFixedStep() const { return m_inFixedStep; }

    float timeScale() const { return m_timeScale; }
    /// Negative values and NaN are treated as 0 (time stands still); a NaN would poison the clocks for good.
    void setTimeScale(float scale) { m_timeScale = scale > 0 ? (scale < kMaxTimeScale ? scale : kMaxTimeScale) : 0; }
    static constexpr float kMaxTimeScale = 100; ///< larger scales (and infinity) are held here

private:
    friend class World;
    float m_timeScale = 1;
    float m_delta = 0;
    float m_unscaledDelta = 0;
    double m_time = 0;
    double m_unscaledTime = 0;
    double m_accumulator = 0;
    std::uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

} // namespace engine
