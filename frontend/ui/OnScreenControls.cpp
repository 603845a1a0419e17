/*
 * Supplies the one press handler through which pointers hold an engine::HoldControl and the UI
 * draws it. Its accept test is a cast to that type, and the other callbacks rely on that test
 * having passed, since they cast again without checking the result. A press writes 1 or 0 into the
 * control, and painting reads that value back together with the control's look.
 */
#include "frontend/ui/OnScreenControls.h"

#include <algorithm>
#include <imgui.h>
#include <string>

#include "engine/ui/HoldControl.h"
#include "engine/ui/Theme.h"
#include "frontend/ui/PaintParts.h"
#include "frontend/ui/Sprites.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {
namespace {

const engine::HoldControl* asControl(const engine::Component& c) {
    return dynamic_cast<const engine::HoldControl*>(&c);
}

void paintControl(ImDrawList& list, UiPainter& painter, const engine::Component& c, const Rect& r, float scale,
                  bool held, float alpha) {
    const auto& control = *asControl(c);
    const engine::HoldControl::Look look = control.look();
    engine::Colour colour = look.colour;
    if (!control.interactable) colour.a *= 0.4f;
    // The control's own value counts as well as the pointer's hold, so one that is pressed without
    // a pointer is drawn down too.
    const bool down = held || control.pressed() > 0;
    // A held control sinks a little, as a finger pushes it, and its shadow closes under it.
    Rect face = r;
    if (down) {
        // Moving the corner by 4% and keeping 92% of the size leaves 4% on each side, so the face
        // shrinks about its centre.
        face.min += r.size * 0.04f;
        face.size *= 0.92f;
    }
    const float rounding = std::min(face.size.x, face.size.y) * (look.sprite == "round" ? 0.5f : 0.22f);
    softShadow(list, face, rounding, 10 * scale, (down ? 2 : 5) * scale, 0.3f * alpha * colour.a);
    if (look.backdrop) {
        const engine::Colour glass = engine::paletteColour("glass").value_or(engine::Colour{0, 0, 0, 0.5f});
        list.AddRectFilled(ImVec2(face.min.x, face.min.y), ImVec2(face.max().x, face.max().y), pack(glass, alpha),
                           rounding);
        face = Rect{face.min + face.size * 0.12f, face.size * 0.76f};
    }
    drawSprite(list, look.sprite, face, pack(colour, alpha, down ? 0.75f : 1.0f));
    const std::string& label = control.label.empty() ? look.caption : control.label;
    if (!label.empty())
        painter.text(list, label, 26 * scale, face, IM_COL32(255, 255, 255, static_cast<int>(255 * alpha)), 1);
}

} // namespace

bool isOnScreenControl(const engine::Component& c) { return asControl(c) != nullptr; }

std::vector<PressHandler> onScreenControlHandlers() {
    PressHandler control;
    control.accepts = [](const engine::Component& c) { return asControl(c) != nullptr; };
    control.canPress = [](const engine::Component& c) { return asControl(c)->interactable; };
    // The pointer's position is ignored, so sliding a finger off the control while holding it
    // keeps it fully pressed.
    control.press = [](engine::Component& c, bool held, engine::Vec2) {
        static_cast<engine::HoldControl&>(c).setPressed(held ? 1.0f : 0.0f);
    };
    control.paint = paintControl;
    return {control};
}

} // namespace frontend
