/*
 * Gives an on-screen driving control its look, its reflected fields and a check of its name. The
 * control string decides the outcome: look picks the drawing by it, and validate reports a name
 * that isPedalControlName refuses.
 */
#include "vehiclekit/PedalControl.h"

#include "engine/reflect/TypeRegistry.h"

namespace vehiclekit {

namespace {
/// A colour from 0..255 channels.
engine::Colour rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
} // namespace

// A new name also needs a look, a place in validate's message and a case in DriveInput's kindOf,
// which otherwise counts it as unknown.
bool isPedalControlName(const std::string& name) {
    for (const char* known : {"throttle", "brake", "steerLeft", "steerRight", "handbrake"})
        if (name == known) return true;
    return false;
}

void PedalControl::reflect(engine::TypeBuilder<PedalControl>& t) {
    t.field("control", &PedalControl::control);
    t.field("interactable", &PedalControl::interactable);
    t.field("label", &PedalControl::label);
    t.property("pressed", &PedalControl::pressed, &PedalControl::setPressed).range(0, 1);
    t.validate(&PedalControl::validate);
}

engine::HoldControl::Look PedalControl::look() const {
    if (control == "throttle") return {"pedal", rgba(60, 190, 80, 230), "GAS", false};
    if (control == "brake") return {"pedal", rgba(210, 60, 50, 230), "BRAKE", false};
    if (control == "steerLeft") return {"arrow_left", rgba(235, 235, 235, 220), "", true};
    if (control == "steerRight") return {"arrow_right", rgba(235, 235, 235, 220), "", true};
    // Serves both the handbrake and an unknown name, so a mistyped control still gets a look.
    return {"round", rgba(240, 170, 30, 230), "H", false};
}

std::vector<engine::FieldProblem> PedalControl::validate() const {
    if (isPedalControlName(control)) return {};
    return {{"control", "unknown control \"" + control +
                            "\" (known: \"throttle\", \"brake\", \"steerLeft\", \"steerRight\", \"handbrake\")"}};
}

} // namespace vehiclekit
