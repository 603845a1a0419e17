/*
 * Applies four kinds of stability help to a car's body, each a separate function that adds a force
 * or a velocity change. They share no state of their own and read the car afresh on each call.
 * Wheel contact decides which of them act: downforce needs one wheel on the ground, the steer
 * helper two, and air control none.
 */
#include "vehiclekit/VehicleAssists.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "physics/RaycastVehicle.h"
#include "physics/Rigidbody.h"

namespace vehiclekit {

namespace {

int groundedWheels(const physics::RaycastVehicle& v) {
    int n = 0;
    for (int i = 0; i < v.wheelCount(); ++i) n += v.wheel(i).inContact ? 1 : 0;
    return n;
}

/// The suspension length a wheel stands at, or its full length in the air.
float extension(const physics::RaycastVehicle& v, int i) {
    const auto& s = v.wheel(i);
    return s.inContact ? s.suspensionLength : v.setup(i).restLength;
}

void antiRollPair(const AssistInput& in, int left, int right, float stiffness) {
    const physics::RaycastVehicle& v = in.vehicle;
    // Left at 0.30 m and right at 0.25 m with 10000 N/m give 500 N: down on the left, up on the
    // right. A wheel in the air counts at full length but gets no force itself.
    const float force = (extension(v, left) - extension(v, right)) * stiffness;
    const engine::Vec3 up = in.car.up();
    if (v.wheel(left).inContact) in.body.addForceAtPosition(-up * force, v.wheel(left).position);
    if (v.wheel(right).inContact) in.body.addForceAtPosition(up * force, v.wheel(right).position);
}

} // namespace

void applyAntiRoll(const AssistInput& in, const PresetTuning& preset) {
    const float stiffness = in.antiRoll * preset.antiRollScale;
    if (stiffness <= 0) return;
    const physics::RaycastVehicle& v = in.vehicle;
    for (const bool front : {true, false}) {
        int left = -1, right = -1;
        for (int i = 0; i < v.wheelCount(); ++i) {
            const engine::Vec3& c = v.setup(i).center;
            // A wheel at z = 0 counts as rear, one at x = 0 belongs to neither side, and the first
            // found on each side is used.
            if ((c.z > 0) != front) continue;
            if (c.x < 0 && left < 0) left = i;
            if (c.x > 0 && right < 0) right = i;
        }
        if (left >= 0 && right >= 0) antiRollPair(in, left, right, stiffness);
    }
}

void applyDownforce(const AssistInput& in, const PresetTuning& preset) {
    if (groundedWheels(in.vehicle) == 0) return;
    const engine::Vec3 v = in.body.velocity();
    in.body.addForce(-in.car.up() * (in.downforce * preset.downforceScale * glm::dot(v, v)));
}

void applyAirControl(const AssistInput& in, const PresetTuning& preset) {
    if (groundedWheels(in.vehicle) > 0 || (preset.airSpinDamping <= 0 && preset.airLeveling <= 0)) return;
    const engine::Vec3 spin = in.car.inverseTransformDirection(in.body.angularVelocity());
    // The cap keeps a long step from reversing the spin instead of stopping it.
    const float damp = std::min(1.0f, preset.airSpinDamping * in.seconds);
    // Rolling about +z raises the right side, so a raised right side (right.y > 0) turns back negatively.
    const float roll = std::asin(std::clamp(in.car.right().y, -1.0f, 1.0f));
    // The middle component stays 0, so yaw is left alone.
    engine::Vec3 change(-spin.x * damp, 0, -spin.z * damp - preset.airLeveling * roll * in.seconds);
    in.body.addTorque(in.car.transformDirection(change), physics::ForceMode::VelocityChange);
}

void applySteerHelper(const AssistInput& in, const PresetTuning& preset) {
    if (preset.steerHelper <= 0 || groundedWheels(in.vehicle) < 2) return;
    const engine::Vec3 v = in.body.velocity();
    const engine::Vec3 flat(v.x, 0, v.z);
    engine::Vec3 heading = in.car.forward();
    heading.y = 0;
    const float speed = glm::length(flat);
    // At a crawl or with the nose nearly vertical, the flat vectors are too short to give a
    // reliable direction.
    if (speed < 1 || glm::length(heading) < 0.3f) return;
    heading = glm::normalize(heading);
    if (glm::dot(heading, flat) < 0) heading = -heading; // rolling backwards: keep to the tail's line
    const engine::Vec3 dir = flat / speed;
    const float cosAngle = std::clamp(glm::dot(dir, heading), -1.0f, 1.0f);
    if (cosAngle < 0.5f) return; // sliding sideways past 60 degrees is a spin, not a slide to correct
    // Rescaling to speed keeps the pace and turns only the direction: in a 30 degree slide a share
    // of 0.1 leaves about 27 degrees. Both vectors are flat, so vertical speed is untouched.
    const engine::Vec3 turned = glm::normalize(glm::mix(dir, heading, preset.steerHelper)) * speed;
    in.body.addForce(turned - flat, physics::ForceMode::VelocityChange);
}

} // namespace vehiclekit
