#pragma once
#include <chrono>
#include <string>

namespace frontend {

/// One frame's parts (s). The drawing parts are only filled while the passes are timed: each pass is then
/// waited for, so a software renderer's rasterising is counted in the pass that asked for it.
struct FrameTimes {
    double simulation = 0, scripts = 0;
    double ui = 0;        ///< laying out the UI and handling its input, before any of it is drawn
    double drawing = 0;   ///< everything drawn: the 3D view, the UI over it and the swap
    double shadow = 0;    ///< drawing: the sun's shadow maps
    double scene = 0;     ///< drawing: the meshes, see-through parts and particles
    double sky = 0;       ///< drawing: the sky behind them
    double uiDrawing = 0; ///< drawing: the UI painted over the view
};

/// Frame-time sums over the benchmark's frames, and the line it prints.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    void start();
    void add(const FrameTimes& frame);
    int frames() const { return m_frames; }
    /// "N frames: F fps (simulation A ms, scripts B ms, UI C ms, drawing D ms: shadow S, scene E, sky K, UI U,
    /// other O ms per frame; CPU P ms per frame)", with the frame rate over the wall time since start(); other
    /// is the part of drawing outside the four passes (sorting, uploads, the swap); CPU the time all of the
    /// game's threads (the software renderer's too) spent per frame, which other programs on a busy machine
    /// change far less than the frame rate.
    std::string line() const;
    /// The same line for given totals (s): exposed for tests.
    static std::string format(int frames, double wallSeconds, const FrameTimes& totals, double cpuSeconds);

private:
    Clock::time_point m_begin{};
    double m_cpuBegin = 0;
    int m_frames = 0;
    FrameTimes m_totals;
};

/// Seconds since `since`.
inline double secondsSince(FrameStats::Clock::time_point since) {
    return std::chrono::duration<double>(FrameStats::Clock::now() - since).count();
}

} // namespace frontend
