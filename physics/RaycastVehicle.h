#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace physics {

class Rigidbody;

namespace detail {
struct VehicleImpl;
}

/// One wheel of a RaycastVehicle as the car is built. The suspension only compresses from its rest length:
/// a wheel whose road lies farther than that below its rest position has lost contact.
struct WheelSetup {
    /// Centre of the wheel at rest, in the chassis object's frame (m).
    engine::Vec3 center{0};
    float radius = 0.35f;                 ///< m
    float restLength = 0.3f;              ///< suspension length at rest (m)
    float maxTravel = 0.25f;              ///< how far the suspension may compress from rest (m)
    float stiffness = 30.0f;              ///< spring, per kg of car (N/m per kg)
    float dampingCompression = 4.0f;      ///< damper while compressing, per kg of car (N·s/m per kg)
    float dampingRelaxation = 3.0f;       ///< damper while extending, per kg of car (N·s/m per kg)
    float grip = 1.5f;                    ///< tyre friction coefficient: the most sideways force per N of load
    float rollInfluence = 0.1f;           ///< 0: tyre forces act at the centre of mass (no roll), 1: at the road
    float maxSuspensionForce = 100000.0f; ///< N
    bool front = false;
};

/// A wheel after the last physics step.
struct WheelState {
    bool inContact = false;       ///< its ray meets a solid collider (triggers never count)
    float suspensionLength = 0;   ///< m
    float suspensionForce = 0;    ///< N
    float spin = 0;               ///< accumulated rolling angle (rad), positive rolling forward
    float skid = 1;               ///< 1: the tyre grips, towards 0: it slides
    engine::Vec3 contactPoint{0}; ///< world (m)
    engine::Vec3 contactNormal{0, 1, 0};
    engine::Vec3 position{0}; ///< wheel centre, world (m)
};

/// A car on a Rigidbody: each wheel is a ray down from the chassis with a spring, a damper and a tyre.
/// The wheels' rays pass through triggers, and through the chassis' own colliders.
///
/// Works whenever its chassis body is simulated and dynamic; while the body is kinematic, inactive or
/// missing, the wheels hold their last state and controls are kept for later.
class RaycastVehicle {
public:
    explicit RaycastVehicle(Rigidbody& chassis);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    /// Adds a wheel; returns its index.
    int addWheel(const WheelSetup& tuning);
    int wheelCount() const;
    const WheelSetup& setup(int wheel) const;
    /// Changes the tuning of a wheel (its centre and radius stay as built).
    void retune(int wheel, const WheelSetup& tuning);

    /// Steer angle (rad); positive turns right.
    void setSteering(int wheel, float radians);
    /// Drive force at the tyre (N); negative drives backwards.
    void setEngineForce(int wheel, float newtons);
    /// Braking force at the tyre (N, 0 or more).
    void setBrake(int wheel, float newtons);

    const WheelState& wheel(int index) const;
    /// World rotation of a wheel: the chassis, then the steer angle, then the roll.
    engine::Quat wheelRotation(int index) const;
    /// True while the vehicle drives (its chassis is simulated and dynamic).
    bool active() const;

    /// Runs after every physics step in which the vehicle drove, before that step's contact events.
    /// Safe to read wheel states and write component fields there; do not destroy the vehicle in it.
    void setAfterStep(std::function<void()> callback);

private:
    std::unique_ptr<detail::VehicleImpl> m_impl;
};

} // namespace physics
