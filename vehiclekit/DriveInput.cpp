#include "vehiclekit/DriveInput.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "vehiclekit/PedalControl.h"

namespace vehiclekit {

namespace {

/// The on-screen controls of one kind: whether the scene has any, whether one can be pressed, and the
/// strongest press among them.
struct Pedals {
    bool any = false;
    bool usable = false;
    float pressed = 0;

    /// A named control's value passed through these pedals.
    float gate(float named) const { return any && !usable ? 0.0f : named; }
    void add(const PedalControl& pedal) {
        any = true;
        usable = usable || (pedal.isActiveAndEnabled() && pedal.interactable);
        pressed = std::max(pressed, pedal.amount());
    }
};

enum Kind { kThrottle, kBrake, kSteerLeft, kSteerRight, kHandbrake, kKinds, kUnknown = kKinds };

/// Which of the five controls a pedal stands for, by its name's length first: one compare, mostly.
Kind kindOf(const std::string& control) {
    switch (control.size()) {
    case 8: return control == "throttle" ? kThrottle : kUnknown;
    case 5: return control == "brake" ? kBrake : kUnknown;
    case 10: return control == "steerRight" ? kSteerRight : kUnknown;
    case 9: return control == "steerLeft" ? kSteerLeft : control == "handbrake" ? kHandbrake : kUnknown;
    default: return kUnknown;
    }
}

} // namespace

DriveInput DriveInput::read(engine::World& world) {
    // Every step of every car: one pass over the scene's pedals, without making a list of them.
    Pedals pedals[kKinds + 1];
    world.forEachComponent(typeid(PedalControl), false, [&](engine::Component& c) {
        const auto& pedal = static_cast<const PedalControl&>(c);
        pedals[kindOf(pedal.control)].add(pedal);
    });
    const Pedals &throttle = pedals[kThrottle], &brake = pedals[kBrake];
    const Pedals &left = pedals[kSteerLeft], &right = pedals[kSteerRight], &handbrake = pedals[kHandbrake];
    const engine::Controls& named = world.controls();
    DriveInput in;
    in.throttle = std::clamp(std::max(throttle.gate(named.get("throttle")), throttle.pressed), 0.0f, 1.0f);
    in.brake = std::clamp(std::max(brake.gate(named.get("brake")), brake.pressed), 0.0f, 1.0f);
    const float steer = std::clamp(named.get("steer"), -1.0f, 1.0f);
    const float held = steer < 0 ? left.gate(steer) : right.gate(steer);
    in.steer = std::clamp(held + right.pressed - left.pressed, -1.0f, 1.0f);
    in.handbrake = std::max(handbrake.gate(named.get("handbrake")), handbrake.pressed) > 0.5f;
    return in;
}

} // namespace vehiclekit
