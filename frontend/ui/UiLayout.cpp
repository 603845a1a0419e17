/*
 * Fits a canvas to the window, places rectangles by their anchors in layout units with y up, and
 * converts them to window pixels with y down.
 */
#include "frontend/ui/UiLayout.h"

#include <cmath>

#include "engine/ui/RectLayout.h"

namespace frontend {

using engine::Vec2;

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, float windowWidth, float windowHeight) {
    CanvasFit fit;
    if (referenceWidth <= 0 || referenceHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return fit;
    // A 1000 by 1000 reference in a 4000 by 1000 window gives scale sqrt(4 * 1) = 2 and extent
    // 2000 by 500.
    fit.scale = std::sqrt((windowWidth / referenceWidth) * (windowHeight / referenceHeight));
    fit.extent = Vec2(windowWidth, windowHeight) / fit.scale;
    return fit;
}

Rect layoutRect(const Rect& parent, const engine::RectLayout& layout) {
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
    // Flips y through the rectangle's top edge: with extent 500 and scale 2, a minimum of 100 and
    // height of 50 give (500 - 150) * 2 = 700.
    s.min.y = (fit.extent.y - layout.min.y - layout.size.y) * fit.scale;
    return s;
}

} // namespace frontend
