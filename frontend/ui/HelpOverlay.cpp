/*
 * Lays out and draws the controls help and the small hint that leads to it. helpLines words the
 * text from the bindings in force, layoutHelp shrinks the text until a box of those lines fits the
 * window, and paintHelp runs that layout on each call and draws the result, so no layout is kept
 * between frames. paintHelpHint stands apart: it looks through the UI tree for a free corner.
 */
#include "frontend/ui/HelpOverlay.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>

#include "engine/options/Options.h"
#include "engine/ui/Text.h"
#include "frontend/input/KeyBindings.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {
namespace {

using engine::Action;
using engine::Vec2;

constexpr float kSmallestText = 11; ///< px

// Geometric mean of the window's two scales against 1280 × 720: 1 at that size, 0.5 at 640 × 360.
float unit(float width, float height) { return std::sqrt(width / 1280.0f * height / 720.0f); }

} // namespace

HelpLayout layoutHelp(const std::vector<std::string>& lines, float width, float height, const MeasureText& measure) {
    const float u = unit(width, height);
    const float margin = 16 * u, pad = 16 * u;
    // The second bound matters in narrow windows: at 400 × 1600 the unit is about 0.83, so 640
    // units would be 533 px, and the box is held to 373 px.
    const float boxWidth = std::min(640 * u, width - 2 * margin);
    HelpLayout out;
    // Each pass lays out every line afresh, as smaller text wraps differently. At 1280 × 720 the
    // sizes run 22, 19.8, 17.8 and so on down to 11; the clamp to kSmallestText ends the loop even
    // when the box still overruns the window.
    for (float px = 22 * u;; px *= 0.9f) {
        out.px = std::max(px, kSmallestText);
        out.lines.clear();
        float y = margin + pad;
        for (const std::string& line : lines) {
            const float h = measure(line, out.px, boxWidth - 2 * pad);
            out.lines.push_back(Rect{Vec2(margin + pad, y), Vec2(boxWidth - 2 * pad, h)});
            y += h + out.px * 0.25f;
        }
        out.box = Rect{Vec2(margin), Vec2(boxWidth, y - margin + pad * 0.75f)};
        if (out.box.max().y <= height - margin || out.px <= kSmallestText) return out;
    }
}

std::vector<std::string> helpLines(const engine::Options& options) {
    auto keys = [&](Action a) { return describeBinding(options.binding(a)); };
    return {
        keys(Action::Throttle) + ": accelerate",
        keys(Action::Brake) + ": brake, reverse",
        keys(Action::SteerLeft) + ", " + keys(Action::SteerRight) + ": steer",
        keys(Action::Handbrake) + ": handbrake",
        keys(Action::Reset) + ": reset the car (where the scene has a Reset button)",
        keys(Action::Pause) + ", B: back, pause",
        "Arrows, Tab, d-pad or stick: move between buttons; Enter, Space or A: press",
        "F5: autopilot on / off",
        keys(Action::Screenshot) + ": screenshot",
        "F1: hide this help",
        "Mouse or touch: press the on-screen pedals and buttons",
        "The options screen changes these keys",
    };
}

void paintHelp(ImDrawList& list, UiPainter& painter, const std::vector<std::string>& lines, float width, float height) {
    // Measures with the same painter, size and width that draw the text below, so the rectangles
    // match the wrapping.
    const HelpLayout layout = layoutHelp(
        lines, width, height, [&](const std::string& t, float px, float w) { return painter.textHeight(t, px, w); });
    list.AddRectFilled(ImVec2(layout.box.min.x, layout.box.min.y), ImVec2(layout.box.max().x, layout.box.max().y),
                       IM_COL32(0, 0, 0, 200), 12 * unit(width, height));
    for (size_t i = 0; i < lines.size(); ++i)
        painter.text(list, lines[i], layout.px, layout.lines[i], IM_COL32(255, 255, 255, 255), 0);
}

void paintHelpHint(ImDrawList& list, UiPainter& painter, const UiTree& tree, const engine::Screen& screen) {
    const float width = screen.width, height = screen.height - screen.reservedBottom;
    // Takes the full height, unlike the corners, so a reserved strip moves the hint without
    // shrinking it.
    const float u = unit(screen.width, screen.height);
    const float px = std::max(16 * u, kSmallestText);
    const Vec2 size(9 * px, 1.4f * px), gap(8 * u, 4 * u);
    const Vec2 corners[] = {{gap.x, height - size.y - gap.y},
                            {gap.x, gap.y},
                            {width - size.x - gap.x, height - size.y - gap.y},
                            {width - size.x - gap.x, gap.y}};
    auto clear = [&](const Rect& r) {
        return std::none_of(tree.elements().begin(), tree.elements().end(), [&](const UiElement& e) {
            const bool shown = e.button || e.slider || e.scrollbar || e.pressable || (e.text && !e.text->text.empty());
            return shown && e.screen.overlaps(r);
        });
    };
    // Bottom left stands when all four corners are covered, so the hint is drawn in any case.
    Rect at{corners[0], size};
    for (Vec2 c : corners)
        if (clear(Rect{c, size})) {
            at = Rect{c, size};
            break;
        }
    painter.text(list, "F1: controls", px, at, IM_COL32(255, 255, 255, 140), 0);
}

} // namespace frontend
