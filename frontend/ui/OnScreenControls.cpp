#include "frontend/ui/OnScreenControls.h"

#include <algorithm>
#include <imgui.h>
#include <string>

#include "engine/ui/HoldControl.h"
#include "frontend/ui/Sprites.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {
namespace {

const engine::HoldControl* asControl(const engine::Component& c) {
    return dynamic_cast<const engine::HoldControl*>(&c);
}

void paintControl(ImDrawList& list, UiPainter& painter, const engine::Component& c, const Rect& r, float scale,
                  bool held) {
    const auto& control = *asControl(c);
    const engine::HoldControl::Look look = control.look();
    ImVec4 colour(look.colour.r, look.colour.g, look.colour.b, look.colour.a);
    if (!control.interactable) colour.w *= 0.4f;
    if (held || control.pressed() > 0) colour = ImVec4(colour.x * 0.7f, colour.y * 0.7f, colour.z * 0.7f, colour.w);
    // A held control sinks a little, as a finger pushes it.
    Rect face = r;
    if (held) {
        face.min += r.size * 0.04f;
        face.size *= 0.92f;
    }
    if (look.backdrop)
        list.AddRectFilled(ImVec2(face.min.x, face.min.y), ImVec2(face.max().x, face.max().y), IM_COL32(0, 0, 0, 90),
                           std::min(face.size.x, face.size.y) * 0.25f);
    drawSprite(list, look.sprite, face, ImGui::ColorConvertFloat4ToU32(colour));
    const std::string& label = control.label.empty() ? look.caption : control.label;
    if (!label.empty()) painter.text(list, label, 26 * scale, face, IM_COL32(255, 255, 255, 255), 1);
}

} // namespace

bool isOnScreenControl(const engine::Component& c) { return asControl(c) != nullptr; }

std::vector<PressHandler> onScreenControlHandlers() {
    PressHandler control;
    control.accepts = [](const engine::Component& c) { return asControl(c) != nullptr; };
    control.canPress = [](const engine::Component& c) { return asControl(c)->interactable; };
    control.press = [](engine::Component& c, bool held, engine::Vec2) {
        static_cast<engine::HoldControl&>(c).setPressed(held ? 1.0f : 0.0f);
    };
    control.paint = paintControl;
    return {control};
}

} // namespace frontend
