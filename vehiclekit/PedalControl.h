#pragma once
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace vehiclekit {

/// One of the package's on-screen driving controls, drawn by the front end in its object's RectLayout:
/// the accelerator or brake pedal, a steer-left or steer-right button, or the handbrake. The front end sets
/// pressed while a pointer holds it and back to 0 on release; the cars read it through DriveInput.
/// A control on an inactive object (the game hides the drive controls) cannot be pressed and counts as 0.
class PedalControl : public engine::Component {
public:
    /// "throttle", "brake", "steerLeft", "steerRight" or "handbrake".
    std::string control = "throttle";
    bool interactable = true;
    std::string label; ///< drawn on the control

    /// 0 (released) to 1 (fully pressed).
    float pressed() const { return m_pressed; }
    void setPressed(float amount);
    /// What the control gives now: its press while active, enabled and interactable, else 0.
    float amount() const;

    std::vector<engine::FieldProblem> validate() const;
    static void reflect(engine::TypeBuilder<PedalControl>& t);

private:
    float m_pressed = 0;
};

/// The names PedalControl::control takes.
bool isPedalControlName(const std::string& name);

} // namespace vehiclekit
