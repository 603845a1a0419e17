/*
 * Registers a wheel's fields for reflection and turns them into the tuning that the raycast
 * vehicle physics takes. validate() reports a radius or rest length that is not positive, while
 * setup() replaces the same values with fallbacks, so it does not depend on validate() having run.
 * setup() keeps no state, so each call reflects the current fields.
 */
#include "vehiclekit/VehicleWheel.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace vehiclekit {

void VehicleWheel::reflect(engine::TypeBuilder<VehicleWheel>& t) {
    t.field("isGrounded", &VehicleWheel::isGrounded);
    t.field("radius", &VehicleWheel::radius).min(0.01);
    t.field("suspensionDistance", &VehicleWheel::suspensionDistance).min(0.01);
    t.field("suspensionTravel", &VehicleWheel::suspensionTravel).min(0);
    t.field("suspensionStiffness", &VehicleWheel::suspensionStiffness).min(0.1);
    t.field("suspensionCompression", &VehicleWheel::suspensionCompression).range(0, 5);
    t.field("suspensionDamping", &VehicleWheel::suspensionDamping).range(0, 5);
    t.field("grip", &VehicleWheel::grip).min(0);
    t.field("rollInfluence", &VehicleWheel::rollInfluence).range(0, 1);
    t.field("steer", &VehicleWheel::steer);
    t.field("drive", &VehicleWheel::drive);
    t.field("handbrake", &VehicleWheel::handbrake);
    t.field("visual", &VehicleWheel::visual);
    t.field("compression", &VehicleWheel::compression);
    t.field("rpm", &VehicleWheel::rpm);
    t.field("slip", &VehicleWheel::slip);
    t.validate(&VehicleWheel::validate);
}

std::vector<engine::FieldProblem> VehicleWheel::validate() const {
    std::vector<engine::FieldProblem> out;
    // Written as a negated test so that NaN, which fails every comparison, is reported too.
    if (!(radius > 0)) out.push_back({"radius", "must be above 0 (m)"});
    if (!(suspensionDistance > 0)) out.push_back({"suspensionDistance", "must be above 0 (m)"});
    return out;
}

physics::WheelSetup VehicleWheel::setup(float gripScale, float rollInfluenceScale) const {
    physics::WheelSetup s;
    // Zero, negative and NaN all take the fallback, which equals the header's default.
    s.radius = radius > 0 ? radius : 0.35f;
    s.restLength = suspensionDistance > 0 ? suspensionDistance : 0.3f;
    // Travel cannot exceed the rest length: 0.4 with a rest length of 0.3 gives 0.3.
    s.maxTravel = std::fmin(suspensionTravel, s.restLength);
    s.stiffness = suspensionStiffness;
    // Springs and dampers are per kg of car; with four wheels sharing the car, each spring k per kg is
    // critically damped by sqrt(k) per kg.
    const float critical = std::sqrt(std::fmax(suspensionStiffness, 0.0f));
    // With the default stiffness of 35, critical is about 5.92, giving 2.96 here and 4.14 for
    // relaxation.
    s.dampingCompression = suspensionCompression * critical;
    s.dampingRelaxation = suspensionDamping * critical;
    s.grip = grip * gripScale;
    s.rollInfluence = rollInfluence * rollInfluenceScale;
    // A wheel counts as front because it steers, not because of where it sits.
    s.front = steer;
    return s;
}

} // namespace vehiclekit
