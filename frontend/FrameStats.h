#pragma once
#include <chrono>
#include <string>

namespace frontend {

/// Frame-time sums over the benchmark's frames, and the line it prints.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    void start() { m_begin = Clock::now(); }
    /// Adds one frame's parts (s).
    void add(double simulation, double scripts, double drawing, double ui);
    int frames() const { return m_frames; }
    /// "N frames: F fps (simulation A ms, scripts B ms, drawing C ms, UI D ms per frame)", with the frame
    /// rate over the wall time since start().
    std::string line() const;
    /// The same line for given totals (s): exposed for tests.
    static std::string format(int frames, double wallSeconds, double simulation, double scripts, double drawing,
                              double ui);

private:
    Clock::time_point m_begin{};
    int m_frames = 0;
    double m_simulation = 0, m_scripts = 0, m_drawing = 0, m_ui = 0;
};

/// Seconds since `since`.
inline double secondsSince(FrameStats::Clock::time_point since) {
    return std::chrono::duration<double>(FrameStats::Clock::now() - since).count();
}

} // namespace frontend
