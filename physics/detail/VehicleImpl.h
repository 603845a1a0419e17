#pragma once
// Internal: the Bullet side of a RaycastVehicle.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "physics/RaycastVehicle.h"
#include "physics/Rigidbody.h"
#include "physics/detail/StepHook.h"

namespace physics::detail {

struct WheelControl {
    float steering = 0; ///< rad
    float engine = 0;   ///< N
    float brake = 0;    ///< N
};

/// The Bullet side of a RaycastVehicle, stepped with the world as one of its hooks.
struct VehicleImpl final : StepHook {
    WorldImpl* world = nullptr; ///< null without a physics world, or once it is gone
    engine::Ref<Rigidbody> chassis;
    std::vector<WheelSetup> setups;
    std::vector<WheelControl> controls;
    std::vector<WheelState> states;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    BodyEntry* attachedTo = nullptr;
    std::function<void()> onAfterStep; ///< RaycastVehicle::setAfterStep

    /// Builds the Bullet vehicle on body.
    void attach(WorldImpl& w, BodyEntry& body);
    /// Drops the Bullet vehicle (kinematic, inactive or removed chassis).
    void detach();
    /// Before a step: tuning and controls into the Bullet wheels, then the wheels' rays, springs and tyres.
    void drive(float seconds);
    /// Copies the Bullet wheels into states, after a step.
    void readStates();

    // StepHook.
    /// Attached while the chassis is simulated and dynamic; a kinematic chassis must not be driven.
    void sync(WorldImpl& w) override;
    void beforeStep(float seconds) override { drive(seconds); }
    void afterStep() override;
    void bodyRemoved(const BodyEntry& body) override;
    void worldGone() override;
};

} // namespace physics::detail
