#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where a label's text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A rectangle on the screen in px, from the top left corner of the window.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// One text label of the immediate-mode overlay. The text is not wrapped and may overflow its rectangle;
/// the anchor places it against the rectangle's sides.
struct OverlayLabel {
    PixelRect rect;
    std::string text;
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 14; ///< px
    Colour colour{1, 1, 1, 1};
};

/// The immediate-mode text overlay of one drawn frame: painters add labels, the front end draws them over
/// everything else, and the next frame starts empty.
class Overlay {
public:
    Overlay(int widthPx, int heightPx) : m_width(widthPx), m_height(heightPx) {}

    int width() const { return m_width; }   ///< px of the screen being drawn
    int height() const { return m_height; } ///< px
    void label(OverlayLabel label) { m_labels.push_back(std::move(label)); }
    const std::vector<OverlayLabel>& labels() const { return m_labels; }

private:
    int m_width, m_height;
    std::vector<OverlayLabel> m_labels;
};

/// A component that draws on the overlay (diagnostics such as a frame-rate label). Each drawn frame, the
/// front end calls onOverlay of every active and enabled painter, in scene order, after the frame's
/// updates. Headless runs draw nothing, so there it is never called.
class OverlayPainter : public Component {
public:
    static void reflect(TypeBuilder<OverlayPainter>& t);

protected:
    friend Overlay drawOverlay(World& world, int widthPx, int heightPx);
    virtual void onOverlay(Overlay& overlay) = 0;
};

/// The overlay of one frame on a screen of widthPx × heightPx: what every painter adds. A painter that
/// throws is reported in the error log and the others still draw.
Overlay drawOverlay(World& world, int widthPx, int heightPx);

} // namespace engine
