#include "frontend/FrameStats.h"

#include <cstdio>

namespace frontend {

void FrameStats::add(double simulation, double scripts, double drawing, double ui) {
    ++m_frames;
    m_simulation += simulation;
    m_scripts += scripts;
    m_drawing += drawing;
    m_ui += ui;
}

std::string FrameStats::line() const {
    return format(m_frames, secondsSince(m_begin), m_simulation, m_scripts, m_drawing, m_ui);
}

std::string FrameStats::format(int frames, double wallSeconds, double simulation, double scripts, double drawing,
                               double ui) {
    const double n = frames > 0 ? frames : 1;
    const double fps = wallSeconds > 0 ? frames / wallSeconds : 0;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "%d frames: %.1f fps (simulation %.2f ms, scripts %.2f ms, drawing %.2f ms, UI %.2f ms per frame)",
                  frames, fps, simulation * 1000 / n, scripts * 1000 / n, drawing * 1000 / n, ui * 1000 / n);
    return buffer;
}

} // namespace frontend
