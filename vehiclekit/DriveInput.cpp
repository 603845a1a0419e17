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
};

Pedals pedals(const std::vector<engine::Component*>& all, const char* name) {
    Pedals p;
    for (engine::Component* c : all) {
        auto* pedal = static_cast<PedalControl*>(c);
        if (pedal->control != name) continue;
        p.any = true;
        p.usable = p.usable || (pedal->isActiveAndEnabled() && pedal->interactable);
        p.pressed = std::max(p.pressed, pedal->amount());
    }
    return p;
}

} // namespace

DriveInput DriveInput::read(engine::World& world) {
    const auto all = world.findComponents(typeid(PedalControl), false);
    const engine::Controls& named = world.controls();
    DriveInput in;
    const Pedals throttle = pedals(all, "throttle"), brake = pedals(all, "brake");
    const Pedals left = pedals(all, "steerLeft"), right = pedals(all, "steerRight");
    const Pedals handbrake = pedals(all, "handbrake");
    in.throttle = std::clamp(std::max(throttle.gate(named.get("throttle")), throttle.pressed), 0.0f, 1.0f);
    in.brake = std::clamp(std::max(brake.gate(named.get("brake")), brake.pressed), 0.0f, 1.0f);
    const float steer = std::clamp(named.get("steer"), -1.0f, 1.0f);
    const float held = steer < 0 ? left.gate(steer) : right.gate(steer);
    in.steer = std::clamp(held + right.pressed - left.pressed, -1.0f, 1.0f);
    in.handbrake = std::max(handbrake.gate(named.get("handbrake")), handbrake.pressed) > 0.5f;
    return in;
}

} // namespace vehiclekit
