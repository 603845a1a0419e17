#include "frontend/ui/OnScreenControls.h"

#include <algorithm>
#include <imgui.h>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "frontend/audio/SoundSynth.h"
#include "frontend/ui/Sprites.h"
#include "frontend/ui/UiPainter.h"
#include "vehiclekit/PedalControl.h"
#include "vehiclekit/VehicleController.h"

namespace frontend {
namespace {

const vehiclekit::PedalControl* asPedal(const engine::Component& c) {
    return dynamic_cast<const vehiclekit::PedalControl*>(&c);
}

/// The look of each control: a sprite, its colour, and the label drawn when the scene gives none.
struct PedalLook {
    const char* sprite;
    ImU32 colour;
    const char* label;
};

PedalLook lookOf(const std::string& control) {
    if (control == "throttle") return {"pedal", IM_COL32(60, 190, 80, 230), "GAS"};
    if (control == "brake") return {"pedal", IM_COL32(210, 60, 50, 230), "BRAKE"};
    if (control == "steerLeft") return {"arrow_left", IM_COL32(235, 235, 235, 220), ""};
    if (control == "steerRight") return {"arrow_right", IM_COL32(235, 235, 235, 220), ""};
    return {"round", IM_COL32(240, 170, 30, 230), "H"};
}

void paintPedal(ImDrawList& list, UiPainter& painter, const engine::Component& c, const Rect& r, float scale,
                bool held) {
    const auto& pedal = *asPedal(c);
    PedalLook look = lookOf(pedal.control);
    ImVec4 colour = ImGui::ColorConvertU32ToFloat4(look.colour);
    if (!pedal.interactable) colour.w *= 0.4f;
    if (held || pedal.pressed() > 0) colour = ImVec4(colour.x * 0.7f, colour.y * 0.7f, colour.z * 0.7f, colour.w);
    // A held pedal sinks a little, as a finger pushes it.
    Rect face = r;
    if (held) {
        face.min += r.size * 0.04f;
        face.size *= 0.92f;
    }
    if (pedal.control == "steerLeft" || pedal.control == "steerRight")
        list.AddRectFilled(ImVec2(face.min.x, face.min.y), ImVec2(face.max().x, face.max().y), IM_COL32(0, 0, 0, 90),
                           std::min(face.size.x, face.size.y) * 0.25f);
    drawSprite(list, look.sprite, face, ImGui::ColorConvertFloat4ToU32(colour));
    const std::string label = pedal.label.empty() ? look.label : pedal.label;
    if (!label.empty()) painter.text(list, label, 26 * scale, face, IM_COL32(255, 255, 255, 255), 1);
}

} // namespace

bool isOnScreenControl(const engine::Component& c) { return asPedal(c) != nullptr; }

std::vector<PressHandler> onScreenControlHandlers() {
    PressHandler pedal;
    pedal.accepts = [](const engine::Component& c) { return asPedal(c) != nullptr; };
    pedal.canPress = [](const engine::Component& c) { return asPedal(c)->interactable; };
    pedal.press = [](engine::Component& c, bool held, engine::Vec2) {
        static_cast<vehiclekit::PedalControl&>(c).setPressed(held ? 1.0f : 0.0f);
    };
    pedal.paint = paintPedal;
    return {pedal};
}

float enginePitch(const engine::AudioSource& source) {
    if (source.clip != "engine") return source.pitch();
    const auto* car = source.gameObject().getComponentInParent<vehiclekit::VehicleController>();
    if (!car) return source.pitch();
    return source.pitch() * std::clamp(car->engineRpm / kEngineBaseRpm, 0.3f, 3.0f);
}

} // namespace frontend
