#include "vehiclekit/PedalControl.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace vehiclekit {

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

void PedalControl::setPressed(float amount) { m_pressed = !(amount > 0) ? 0 : std::min(amount, 1.0f); }

float PedalControl::amount() const { return isActiveAndEnabled() && interactable ? m_pressed : 0; }

std::vector<engine::FieldProblem> PedalControl::validate() const {
    if (isPedalControlName(control)) return {};
    return {{"control", "unknown control \"" + control +
                            "\" (known: \"throttle\", \"brake\", \"steerLeft\", \"steerRight\", \"handbrake\")"}};
}

} // namespace vehiclekit
