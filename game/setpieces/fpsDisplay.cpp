#include "game/setpieces/fpsDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {
constexpr float kSmoothing = 0.1f; ///< share of each new frame time in the smoothed one
} // namespace

void fpsDisplay::reflect(engine::TypeBuilder<fpsDisplay>& t) {
    t.inherit<engine::OverlayPainter>();
    t.field("deltaTime", &fpsDisplay::deltaTime);
}

void fpsDisplay::onUpdate() { deltaTime += (world().time().deltaTime() - deltaTime) * kSmoothing; }

void fpsDisplay::onOverlay(engine::Overlay& overlay) {
    const int w = overlay.width(), h = overlay.height();
    engine::OverlayLabel label;
    label.rect = {0, 0, w, h * 2 / 100};
    label.alignment = engine::TextAnchor::UpperLeft;
    label.fontSize = h * 2 / 20;
    label.colour = {1, 1, 1, 1};
    label.text = text();
    overlay.label(std::move(label));
}

std::string fpsDisplay::text() const {
    // "{0:0.0} ms ({1:0.} fps)": halves round away from zero. Before the first frame, and once a frozen
    // time scale has worn the smoothed time down to 0, there is no rate to show: 0 fps, not a division by 0.
    const double ms = std::round(static_cast<double>(deltaTime) * 1000 * 10) / 10;
    const double fps = deltaTime > 0 ? std::round(1.0 / static_cast<double>(deltaTime)) : 0.0;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, fps);
    return buffer;
}

} // namespace game
