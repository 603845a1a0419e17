#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "physics/RaycastVehicle.h"

namespace vehiclekit {

/// One wheel of a car: a child object of the car's root, placed where the wheel's centre sits with the
/// suspension at rest. The car's VehicleController finds its wheels when it is enabled and drives them.
/// Suspension and grip are read every step, so a script may change them while driving.
class VehicleWheel : public engine::Component {
public:
    /// True while the wheel touches a solid collider (triggers never count). Updated every physics step.
    bool isGrounded = false;

    float radius = 0.35f;               ///< m
    float suspensionDistance = 0.3f;    ///< suspension length at rest (m)
    float suspensionTravel = 0.22f;     ///< how far it can compress (m)
    float suspensionStiffness = 35;     ///< spring per kg of car (N/m per kg): 35 sinks the car 7 cm
    float suspensionCompression = 0.5f; ///< damping while compressing, as a share of critical damping
    float suspensionDamping = 0.7f;     ///< damping while extending, as a share of critical damping
    float grip = 1.6f;                  ///< tyre friction coefficient
    float rollInfluence = 0.5f;         ///< 0: tyre forces do not roll the car, 1: fully
    bool steer = false;                 ///< turned by the steering (front wheels)
    bool drive = true;                  ///< driven by the engine
    bool handbrake = false;             ///< held by the handbrake (rear wheels)
    /// The object drawn as the tyre; moved to the wheel's centre and turned with steering and rolling.
    engine::Ref<engine::GameObject> visual;

    /// Read: suspension compression (0 at rest length, 1 at full travel) and rolling speed (rpm).
    float compression = 0;
    float rpm = 0;
    /// Read: how fast the tyre slides over the road (m/s), 0 in the air: its sideways speed where it touches,
    /// with the part of its rolling speed it loses once braking or drive asks more than its grip gives.
    float slip = 0;

    /// The physics tuning for these fields (grip and roll influence already scaled by the preset).
    physics::WheelSetup setup(float gripScale, float rollInfluenceScale) const;

    std::vector<engine::FieldProblem> validate() const;
    static void reflect(engine::TypeBuilder<VehicleWheel>& t);
};

} // namespace vehiclekit
