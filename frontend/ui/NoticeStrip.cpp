/*
 * Lays the notices out as equal rows from the top edge, on a translucent dark strip that grows
 * with their number.
 */
#include "frontend/ui/NoticeStrip.h"

#include <cmath>
#include <imgui.h>

#include "engine/ui/Notices.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {

void paintNotices(ImDrawList& list, UiPainter& painter, const engine::Notices& notices, float width, float height) {
    const auto& lines = notices.all();
    if (lines.empty()) return;
    // The geometric mean of the width and height ratios to 1280 by 720: a 2560 by 1440 window
    // gives sqrt(2 * 2) = 2, so a row is 56 px high.
    const float u = std::sqrt(width / 1280.0f * height / 720.0f); // the UI's scale, as the help box uses
    const float lineHeight = 28 * u;
    const float stripHeight = lineHeight * static_cast<float>(lines.size()) + 8 * u;
    list.AddRectFilled(ImVec2(0, 0), ImVec2(width, stripHeight), IM_COL32(20, 20, 20, 200));
    list.AddLine(ImVec2(0, stripHeight), ImVec2(width, stripHeight), IM_COL32(255, 200, 40, 255), 2 * u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Rect row{engine::Vec2(16 * u, 4 * u + lineHeight * static_cast<float>(i)),
                       engine::Vec2(width - 32 * u, lineHeight)};
        painter.text(list, lines[i], 19 * u, row, IM_COL32(255, 220, 120, 255), 1);
    }
}

} // namespace frontend
