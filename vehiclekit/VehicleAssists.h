#pragma once
// The stability help a handling preset adds to a car, as forces on its body before each step.
#include "vehiclekit/VehicleSettings.h"

namespace engine {
class GameObject;
}
namespace physics {
class RaycastVehicle;
class Rigidbody;
} // namespace physics

namespace vehiclekit {

struct AssistInput {
    physics::Rigidbody& body;
    const physics::RaycastVehicle& vehicle;
    engine::GameObject& car;
    float seconds;
    float antiRoll;  ///< N/m, the car's own anti-roll stiffness
    float downforce; ///< N per (m/s)², the car's own
};

/// Anti-roll bars: each axle's pair of wheels (left and right of the car's centre line, front and rear of
/// its middle) pushes the more extended side down and the other up.
void applyAntiRoll(const AssistInput& in, const PresetTuning& preset);
/// Downforce growing with the square of speed, while any wheel touches.
void applyDownforce(const AssistInput& in, const PresetTuning& preset);
/// In the air: roll and pitch spin die out, and the car turns back towards level roll.
void applyAirControl(const AssistInput& in, const PresetTuning& preset);
/// On the road: part of the sideways slide turns into the car's heading, so it does not spin out.
void applySteerHelper(const AssistInput& in, const PresetTuning& preset);

} // namespace vehiclekit
