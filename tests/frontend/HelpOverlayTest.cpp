// The F1 help in any window: every line below the one before by its own wrapped height, the whole box
// inside the window, the text shrinking to fit but no further than readable.
#include "frontend/ui/HelpOverlay.h"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/options/Options.h"

namespace frontendtest {
namespace {

/// Wraps as a font whose letters are 0.55 of its size wide would.
float measure(const std::string& text, float px, float width) {
    const float perLine = std::max(1.0f, std::floor(width / (0.55f * px)));
    return px * 1.15f * std::ceil(static_cast<float>(text.size()) / perLine);
}

TEST(Help, LinesNeverRunIntoEachOtherAndTheBoxFitsTheWindow) {
    engine::Options rebound;
    rebound.binding(engine::Action::Throttle) = {"Keypad Enter", "Right Shift", "righttrigger"};
    const std::vector<std::string> lines = frontend::helpLines(rebound);
    EXPECT_NE(lines.front().find("Keypad Enter / Right Shift / RT"), std::string::npos) << lines.front();
    for (auto [w, h] : {std::pair{1280.0f, 720.0f}, {640, 360}, {720, 1280}, {3840, 2160}, {320, 180}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const frontend::HelpLayout l = frontend::layoutHelp(lines, w, h, measure);
        ASSERT_EQ(l.lines.size(), lines.size());
        EXPECT_GE(l.px, 11);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(l.lines[i].size.y, measure(lines[i], l.px, l.lines[i].size.x), 1e-3);
            const float above = i > 0 ? l.lines[i - 1].max().y : l.box.min.y;
            EXPECT_GE(l.lines[i].min.y, above) << "line " << i << " runs into the one above";
            EXPECT_GE(l.lines[i].min.x, l.box.min.x);
            EXPECT_LE(l.lines[i].max().y, l.box.max().y);
        }
        if (l.px > 11) {
            EXPECT_LE(l.box.max().y, h) << "a box taller than the window with room to shrink";
            EXPECT_LE(l.box.max().x, w);
        }
    }
}

} // namespace
} // namespace frontendtest
