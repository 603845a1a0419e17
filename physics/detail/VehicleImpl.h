#pragma once
// Internal: the Bullet side of a RaycastVehicle.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "physics/RaycastVehicle.h"
#include "physics/Rigidbody.h"

namespace physics::detail {

class WorldImpl;
struct BodyEntry;

struct WheelControl {
    float steering = 0; ///< rad
    float engine = 0;   ///< N
    float brake = 0;    ///< N
};

struct VehicleImpl {
    WorldImpl* world = nullptr; ///< null without a physics world, or once it is gone
    engine::Ref<Rigidbody> chassis;
    std::vector<WheelSetup> setups;
    std::vector<WheelControl> controls;
    std::vector<WheelState> states;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    BodyEntry* attachedTo = nullptr;
    std::function<void()> afterStep;

    /// Builds the Bullet vehicle on body.
    void attach(WorldImpl& w, BodyEntry& body);
    /// Drops the Bullet vehicle (kinematic, inactive or removed chassis).
    void detach();
    /// Before a step: tuning and controls into the Bullet wheels, then the wheels' rays, springs and tyres.
    void drive(float seconds);
    /// Copies the Bullet wheels into states, after a step.
    void readStates();
};

} // namespace physics::detail
