#include "frontend/ui/OverlayLabels.h"

#include <cfloat>
#include <imgui.h>

#include "engine/ui/Overlay.h"
#include "frontend/ui/Fonts.h"

namespace frontend {

void paintOverlay(ImDrawList& list, Fonts& fonts, const engine::Overlay& overlay) {
    for (const engine::OverlayLabel& label : overlay.labels()) {
        const float px = static_cast<float>(label.fontSize);
        if (px < 1 || label.text.empty()) continue;
        ImFont* font = fonts.forSize(px, label.text);
        const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, label.text.c_str());
        const int anchor = static_cast<int>(label.alignment);
        const engine::PixelRect& r = label.rect;
        // Anchors run upper-left to lower-right, three to a row: column and row give each side's share.
        const float x = static_cast<float>(r.x) + (static_cast<float>(r.width) - size.x) * (anchor % 3) / 2.0f;
        const float y = static_cast<float>(r.y) + (static_cast<float>(r.height) - size.y) * (anchor / 3) / 2.0f;
        const engine::Colour& c = label.colour;
        list.AddText(font, px, ImVec2(x, y), ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)),
                     label.text.c_str());
    }
}

} // namespace frontend
