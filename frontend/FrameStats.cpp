/*
 * Sums the timed parts of a run of frames and prints them as averages per frame. start() goes
 * before the first add(), because line() measures wall and CPU time from it; it leaves the sums
 * and the frame count alone, so each run takes a fresh object.
 */
#include "frontend/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace frontend {
namespace {

/// s of CPU time all of this process's threads have used.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

void FrameStats::start() {
    m_begin = Clock::now();
    m_cpuBegin = processCpuSeconds();
}

void FrameStats::add(const FrameTimes& frame) {
    ++m_frames;
    m_totals.simulation += frame.simulation;
    m_totals.scripts += frame.scripts;
    m_totals.ui += frame.ui;
    m_totals.drawing += frame.drawing;
    m_totals.shadow += frame.shadow;
    m_totals.scene += frame.scene;
    m_totals.sky += frame.sky;
    m_totals.uiDrawing += frame.uiDrawing;
}

std::string FrameStats::line() const {
    return format(m_frames, secondsSince(m_begin), m_totals, processCpuSeconds() - m_cpuBegin);
}

std::string FrameStats::format(int frames, double wallSeconds, const FrameTimes& t, double cpuSeconds) {
    // Turns a sum in seconds into ms per frame: over 200 frames the factor is 5, so 1.2 s becomes
    // 6 ms. No frames count as one, to avoid dividing by zero.
    const double ms = 1000 / static_cast<double>(frames > 0 ? frames : 1);
    const double fps = wallSeconds > 0 ? frames / wallSeconds : 0;
    // Clamped because separately measured passes can add up to slightly more than the whole.
    const double other = std::max(0.0, t.drawing - t.shadow - t.scene - t.sky - t.uiDrawing);
    char buffer[320];
    std::snprintf(buffer, sizeof buffer,
                  "%d frames: %.1f fps (simulation %.2f ms, scripts %.2f ms, UI %.2f ms, drawing %.2f ms: shadow "
                  "%.2f, scene %.2f, sky %.2f, UI %.2f, other %.2f ms per frame; CPU %.2f ms per frame)",
                  frames, fps, t.simulation * ms, t.scripts * ms, t.ui * ms, t.drawing * ms, t.shadow * ms,
                  t.scene * ms, t.sky * ms, t.uiDrawing * ms, other * ms, cpuSeconds * ms);
    return buffer;
}

} // namespace frontend
