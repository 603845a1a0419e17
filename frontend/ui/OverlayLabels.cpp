/*
 * Turns each overlay label into a plate with one run of text on it. The text is measured in the
 * font chosen for its size and characters, aligned within the label's rectangle, and then given
 * its final corner by clearOverlayPlace, which sees the UI tree. Plate and text are both drawn
 * from that corner, so they move together.
 */
#include "frontend/ui/OverlayLabels.h"

#include <cfloat>
#include <imgui.h>

#include "engine/ui/Overlay.h"
#include "engine/ui/OverlayPlace.h"
#include "engine/ui/Theme.h"
#include "frontend/ui/Fonts.h"

namespace frontend {
namespace {

constexpr float kPlatePadding = 0.12f; ///< of the font size, around the text on its plate

ImU32 packed(const engine::Colour& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

} // namespace

void paintOverlay(ImDrawList& list, Fonts& fonts, const engine::Overlay& overlay, const engine::UiTree& tree,
                  const engine::Screen& screen) {
    const ImU32 plate = packed(engine::paletteColour("glass").value_or(engine::Colour{0, 0, 0, 0.55f}));
    for (const engine::OverlayLabel& label : overlay.labels()) {
        const float px = static_cast<float>(label.fontSize);
        if (px < 1 || label.text.empty()) continue;
        ImFont* font = fonts.forSize(px, label.text);
        const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, label.text.c_str());
        const int anchor = static_cast<int>(label.alignment);
        const engine::PixelRect& r = label.rect;
        // Anchors run upper-left to lower-right, three to a row: column and row give each side's share.
        const float x = static_cast<float>(r.x) + (static_cast<float>(r.width) - size.x) * (anchor % 3) / 2.0f;
        // Integer division gives the row before the halving: anchor 5 is column 2, row 1, so the
        // text is offset by all the spare width and half the spare height, which puts it at the
        // middle right.
        const float y = static_cast<float>(r.y) + (static_cast<float>(r.height) - size.y) * (anchor / 3) / 2.0f;
        const float pad = px * kPlatePadding;
        const engine::Vec2 box(size.x + 2 * pad, size.y + 2 * pad);
        // The box includes the padding, so the place is sought for the whole plate and not just
        // for the text.
        const engine::Vec2 at = engine::clearOverlayPlace(tree, screen, engine::Vec2(x, y), box);
        list.AddRectFilled(ImVec2(at.x, at.y), ImVec2(at.x + box.x, at.y + box.y), plate, pad * 2);
        list.AddText(font, px, ImVec2(at.x + pad, at.y + pad), packed(label.colour), label.text.c_str());
    }
}

} // namespace frontend
