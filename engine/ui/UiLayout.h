#pragma once
// Where UI elements land on screen. Layout units are the canvas's reference pixels with the origin at the
// bottom left (as RectLayout says); screen units are window pixels with the origin at the top left.
#include "engine/math/Math.h"

namespace engine {

class RectLayout;

/// An axis-aligned rectangle: min is the bottom-left corner in layout units, the top-left in screen units.
struct Rect {
    Vec2 min{0};
    Vec2 size{0};
    Vec2 max() const { return min + size; }
    Vec2 centre() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    /// Whether the two share more than `margin` in both directions (touching edges do not overlap).
    bool overlaps(const Rect& o, float margin = 0) const {
        return min.x + margin < o.max().x && o.min.x + margin < max().x && min.y + margin < o.max().y &&
               o.min.y + margin < max().y;
    }
};

/// The window the UI is laid out for: its size and the strip along its bottom that something drawn over
/// the game keeps for itself (a banner ad), which the UI leaves free.
struct Screen {
    float width = 1280;       ///< px
    float height = 720;       ///< px
    float reservedBottom = 0; ///< px
    /// The part of the window the UI may use, in window px.
    Rect usable() const { return Rect{Vec2(0), Vec2(width, height - reservedBottom)}; }
};

/// The strip a banner ad covers along the bottom of a window of that size (px): 56 px at 1280 × 720,
/// scaled with the window as the banner is.
float bannerStrip(float windowWidth, float windowHeight);

/// How a canvas maps onto a window: it is scaled uniformly so that its whole reference rectangle fits the
/// usable part of the window (a landscape layout stays whole in a portrait window), and its anchors stretch
/// over whatever the window's aspect leaves. A reserved strip at the bottom lies below the canvas.
struct CanvasFit {
    float scale = 1;  ///< window px per layout unit
    Vec2 extent{0};   ///< the window's size in layout units (window size / scale)
    float bottom = 0; ///< layout units of the reserved strip, under the canvas's rectangle
    /// The canvas's own rectangle in layout units: the window above the reserved strip.
    Rect root() const { return Rect{Vec2(0, bottom), Vec2(extent.x, extent.y - bottom)}; }
};

CanvasFit fitCanvas(float referenceWidth, float referenceHeight, float windowWidth, float windowHeight);
CanvasFit fitCanvas(float referenceWidth, float referenceHeight, const Screen& screen);

/// The rectangle of an element inside its parent's, in layout units: the pivot sits at the anchor point
/// (anchors lerped by the pivot) plus the offset; the size is the anchors' span plus RectLayout::size.
Rect layoutRect(const Rect& parent, const RectLayout& layout);

/// A layout rectangle in window pixels (flipped to a top-left origin).
Rect toScreen(const Rect& layout, const CanvasFit& fit);

} // namespace engine
