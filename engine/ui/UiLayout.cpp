/*
 * Computes where UI rectangles land. fitCanvas finds how a canvas maps onto the window, layoutRect
 * resolves an element against its parent's rectangle in layout units, and toScreen needs the same
 * fit to turn the result into window pixels.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectLayout.h"

namespace engine {

float bannerStrip(float windowWidth, float windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return 0;
    // The geometric mean of the two window scales: 640 × 360 gives 56 × 0.5 = 28 px.
    return 56 * std::sqrt(windowWidth / 1280.0f * windowHeight / 720.0f);
}

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, float windowWidth, float windowHeight) {
    return fitCanvas(referenceWidth, referenceHeight, Screen{windowWidth, windowHeight, 0});
}

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, const Screen& screen) {
    CanvasFit fit;
    const float usableHeight = screen.height - std::max(0.0f, screen.reservedBottom);
    // Also covers a strip as high as the window; returning the default fit here avoids a division
    // by zero below.
    if (referenceWidth <= 0 || referenceHeight <= 0 || screen.width <= 0 || usableHeight <= 0) return fit;
    fit.scale = std::min(screen.width / referenceWidth, usableHeight / referenceHeight);
    // A 1280 × 720 canvas in a window of that size with 56 px reserved gets scale 664 / 720, about
    // 0.922, and a bottom of about 61 units, which leaves its root 720 units high.
    fit.extent = Vec2(screen.width, screen.height) / fit.scale;
    fit.bottom = (screen.height - usableHeight) / fit.scale;
    return fit;
}

Rect layoutRect(const Rect& parent, const RectLayout& layout) {
    const Vec2 anchorMin(layout.anchorMin.x, layout.anchorMin.y);
    const Vec2 anchorMax(layout.anchorMax.x, layout.anchorMax.y);
    const Vec2 pivot(layout.pivot.x, layout.pivot.y);
    Rect r;
    r.size = (anchorMax - anchorMin) * parent.size + Vec2(layout.size.x, layout.size.y);
    const Vec2 anchorPoint = parent.min + (anchorMin + (anchorMax - anchorMin) * pivot) * parent.size;
    r.min = anchorPoint + Vec2(layout.offset.x, layout.offset.y) - pivot * r.size;
    return r;
}

Rect toScreen(const Rect& layout, const CanvasFit& fit) {
    Rect s;
    s.size = layout.size * fit.scale;
    s.min.x = layout.min.x * fit.scale;
    // Flips within the full window height, strip included: at scale 1 and extent 720, a 60 unit
    // high element at y 0 starts at 660.
    s.min.y = (fit.extent.y - layout.min.y - layout.size.y) * fit.scale;
    return s;
}

} // namespace engine
