#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "frontend/ui/UiTree.h"

struct ImDrawList;

namespace frontend {

class Fonts;
struct ViewSetup;

/// Which elements the pointers are over and holding, so buttons can show it.
struct PointerLook {
    std::set<std::uint64_t> hovered; ///< object ids
    std::set<std::uint64_t> held;
};

/// Draws a UiTree with ImGui's draw lists: images with their sprite and fill, buttons in their state,
/// sliders, scrollbars and texts, then texts that stand in the world.
class UiPainter {
public:
    explicit UiPainter(const Fonts& fonts) : m_fonts(fonts) {}

    /// `input` draws the on-screen controls of other packages through their handlers.
    void paint(ImDrawList& list, const UiTree& tree, const PointerLook& look, const class UiInput& input);
    /// Texts with worldSpace set, at their object's position, facing the camera; a fontSize of 100 is about
    /// a metre tall.
    void paintWorldTexts(ImDrawList& list, const UiTree& tree, const ViewSetup& view, float width, float height);

    /// Text in a rectangle, wrapped to its width, centred vertically; alignment 0 left, 1 centre, 2 right.
    void text(ImDrawList& list, const std::string& text, float px, const Rect& r, unsigned colour, int alignment);
    /// How tall text() draws the text when wrapped to `width` (px).
    float textHeight(const std::string& text, float px, float width) const;
    /// The keyboard's and controller's focus around an element.
    void focusRing(ImDrawList& list, const UiElement& e);

private:
    std::vector<std::pair<const char*, const char*>> wrap(const std::string& text, float px, float width) const;
    void image(ImDrawList& list, const UiElement& e, unsigned colour);
    void buttonFace(ImDrawList& list, const UiElement& e, const PointerLook& look);
    void slider(ImDrawList& list, const UiElement& e);
    void scrollbar(ImDrawList& list, const UiElement& e);

    const Fonts& m_fonts;
    std::set<std::string> m_reportedSprites;
};

} // namespace frontend
