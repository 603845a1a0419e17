#pragma once
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/ui/HoldControl.h"

namespace vehiclekit {

/// One of the package's on-screen driving controls: the accelerator or brake pedal, a steer-left or
/// steer-right button, or the handbrake. The front end draws and presses it as any engine::HoldControl;
/// the cars read it through DriveInput.
class PedalControl : public engine::HoldControl {
public:
    /// "throttle", "brake", "steerLeft", "steerRight" or "handbrake".
    std::string control = "throttle";

    /// A green accelerator, a red brake, white steering arrows on a dark plate, an orange handbrake.
    Look look() const override;

    std::vector<engine::FieldProblem> validate() const;
    static void reflect(engine::TypeBuilder<PedalControl>& t);
};

/// The names PedalControl::control takes.
bool isPedalControlName(const std::string& name);

} // namespace vehiclekit
