#pragma once
// Where UI elements land on screen. Layout units are the canvas's reference pixels with the origin at the
// bottom left (as RectLayout says); screen units are window pixels with the origin at the top left.
#include "engine/math/Math.h"

namespace engine {
class Canvas;
class RectLayout;
} // namespace engine

namespace frontend {

/// An axis-aligned rectangle: min is the bottom-left corner in layout units, the top-left in screen units.
struct Rect {
    engine::Vec2 min{0};
    engine::Vec2 size{0};
    engine::Vec2 max() const { return min + size; }
    bool contains(engine::Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// How a canvas maps onto a window: it is scaled uniformly by the geometric mean of the width and height
/// ratios (so a phone-shaped layout stays whole on a wide or a tall window), and its anchors stretch over
/// whatever the window's aspect leaves.
struct CanvasFit {
    float scale = 1;        ///< window px per layout unit
    engine::Vec2 extent{0}; ///< the canvas's size in layout units (window size / scale)
};

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, float windowWidth, float windowHeight);

/// The rectangle of an element inside its parent's, in layout units: the pivot sits at the anchor point
/// (anchors lerped by the pivot) plus the offset; the size is the anchors' span plus RectLayout::size.
Rect layoutRect(const Rect& parent, const engine::RectLayout& layout);

/// A layout rectangle in window pixels (flipped to a top-left origin).
Rect toScreen(const Rect& layout, const CanvasFit& fit);

} // namespace frontend
