#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "frontend/ui/UiMotion.h"
#include "frontend/ui/UiTree.h"

struct ImDrawList;

namespace frontend {

class Fonts;
class UiInput;
struct Drawn;
struct ViewSetup;

/// Which elements the pointers are over and holding, so buttons can show it.
struct PointerLook {
    std::set<std::uint64_t> hovered; ///< object ids
    std::set<std::uint64_t> held;
};

/// Draws a UiTree with ImGui's draw lists in the theme's look (engine/ui/Theme.h): panels on soft shadows,
/// buttons with a face that presses into its lip, hovers, focuses and greys out when disabled, icons and
/// labels, bars that run toward their values, sliders, scrollbars and texts; then texts that stand in the
/// world. Its UiMotion eases what appears and disappears.
/// The drawing is split by part: UiPainter.cpp (the frame, texts, focus), UiPainterFaces.cpp (buttons and
/// images), UiPainterBars.cpp (sliders, scrollbars and fills).
class UiPainter {
public:
    explicit UiPainter(Fonts& fonts) : m_fonts(fonts) {}

    /// Draws this frame's UI, `seconds` of real time after the last; `input` draws the on-screen controls of
    /// other packages through their handlers.
    void paint(ImDrawList& list, const UiTree& tree, const PointerLook& look, const UiInput& input,
               const engine::Screen& screen, float seconds);
    /// Texts with worldSpace set, at their object's position, facing the camera; a fontSize of 100 is about
    /// a metre tall.
    void paintWorldTexts(ImDrawList& list, const UiTree& tree, const ViewSetup& view, float width, float height);

    /// Text in a rectangle, wrapped to its width, centred vertically; alignment 0 left, 1 centre, 2 right.
    void text(ImDrawList& list, const std::string& text, float px, const Rect& r, unsigned colour, int alignment);
    /// How tall text() draws the text when wrapped to `width` (px).
    float textHeight(const std::string& text, float px, float width) const;
    /// How wide one line of the text is at px (px).
    float textWidth(const std::string& text, float px) const;
    /// The keyboard's and controller's focus around an element of the tree last painted; it glides from the
    /// control that had it.
    void focusRing(ImDrawList& list, const UiElement& e);

private:
    std::vector<std::pair<const char*, const char*>> wrap(const std::string& text, float px, float width) const;
    void element(ImDrawList& list, const UiElement& e, const Motion& motion, const UiInput& input,
                 const PointerLook& look);
    void ghosts(ImDrawList& list, std::uint64_t after, const UiInput& input, const PointerLook& look);
    // UiPainterFaces.cpp
    void image(ImDrawList& list, const UiElement& e, const Drawn& d);
    void sprite(ImDrawList& list, const UiElement& e, const Rect& r, unsigned colour);
    void button(ImDrawList& list, const UiElement& e, const Drawn& d);
    void buttonContent(ImDrawList& list, const UiElement& e, const Rect& face, const Drawn& d, unsigned colour,
                       bool bare);
    // UiPainterBars.cpp
    void fill(ImDrawList& list, const UiElement& e, const Drawn& d, unsigned colour);
    void slider(ImDrawList& list, const UiElement& e, const Drawn& d);
    void scrollbar(ImDrawList& list, const UiElement& e, const Drawn& d);

    Fonts& m_fonts;
    UiMotion m_motion;
    const UiTree* m_tree = nullptr; ///< the tree last painted, for the focus ring
    float m_seconds = 0;            ///< since the frame before
    Rect m_ring;                    ///< where the focus ring is drawn, gliding toward its control
    std::uint64_t m_ringObject = 0; ///< the control it was drawn around last, 0 when it was not drawn
    bool m_ringShown = false;
    std::set<std::string> m_reportedSprites;
};

} // namespace frontend
