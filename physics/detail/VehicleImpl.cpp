// The raycast vehicle on Bullet: wheels that see only solid colliders, attached while the chassis drives.
#include "physics/detail/VehicleImpl.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "physics/detail/Convert.h"
#include "physics/detail/Groups.h"
#include "physics/detail/Raycast.h"
#include "physics/detail/WorldImpl.h"

namespace physics::detail {

namespace {

/// Wheel rays that pass through triggers and through the car's own colliders: Bullet's default raycaster
/// stops at any object, so a trigger lying on the road would lift the car off it.
class SolidRaycaster : public btVehicleRaycaster {
public:
    SolidRaycaster(btDynamicsWorld& world, int owner) : m_world(world), m_owner(owner) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        RayQuery q;
        q.from = from;
        q.to = to;
        q.ignoreOwner = m_owner;
        RayHit hit;
        if (!detail::castRay(m_world, q, hit)) return nullptr;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject*>(hit.object);
    }

private:
    btDynamicsWorld& m_world;
    int m_owner;
};

btRaycastVehicle::btVehicleTuning tuningOf(const WheelSetup& s) {
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = s.stiffness;
    t.m_suspensionCompression = s.dampingCompression;
    t.m_suspensionDamping = s.dampingRelaxation;
    t.m_maxSuspensionTravelCm = s.maxTravel * 100.0f;
    t.m_frictionSlip = s.grip;
    t.m_maxSuspensionForce = s.maxSuspensionForce;
    return t;
}

void applySetup(btWheelInfo& w, const WheelSetup& s) {
    w.m_suspensionStiffness = s.stiffness;
    w.m_wheelsDampingCompression = s.dampingCompression;
    w.m_wheelsDampingRelaxation = s.dampingRelaxation;
    w.m_maxSuspensionTravelCm = s.maxTravel * 100.0f;
    w.m_frictionSlip = s.grip;
    w.m_rollInfluence = s.rollInfluence;
    w.m_maxSuspensionForce = s.maxSuspensionForce;
    w.m_suspensionRestLength1 = s.restLength;
}

} // namespace

void VehicleImpl::attach(WorldImpl& w, BodyEntry& body) {
    detach();
    raycaster = std::make_unique<SolidRaycaster>(w.dynamics(), static_cast<int>(body.id));
    vehicle = std::make_unique<btRaycastVehicle>(btRaycastVehicle::btVehicleTuning(), body.body.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2); // x right, y up, z forward, as the engine's axes
    const engine::Vec3 com = body.rigidbody->centerOfMass();
    for (const WheelSetup& s : setups) {
        // The suspension hangs from a point rest length above the wheel centre, in the body's frame.
        const engine::Vec3 hardPoint = s.center + engine::Vec3(0, s.restLength, 0) - com;
        btWheelInfo& info = vehicle->addWheel(toBt(hardPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0), s.restLength,
                                              s.radius, tuningOf(s), s.front);
        applySetup(info, s);
    }
    attachedTo = &body;
}

void VehicleImpl::detach() {
    vehicle.reset();
    raycaster.reset();
    attachedTo = nullptr;
}

void VehicleImpl::drive(float seconds) {
    if (!vehicle) return;
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        applySetup(vehicle->getWheelInfo(i), setups[k]);
        vehicle->setSteeringValue(controls[k].steering, i);
        vehicle->applyEngineForce(controls[k].engine, i);
        // Bullet's brake is the most rolling impulse per step a wheel may take, not a force.
        vehicle->setBrake(controls[k].brake * seconds, i);
    }
    // Run here rather than as Bullet's action at the end of its step: the wheels then push before gravity
    // and contacts, and the velocity after the step is the car's own, without next step's wheel push.
    vehicle->updateVehicle(seconds);
}

void VehicleImpl::readStates() {
    if (!vehicle) return;
    // The wheel centres where the chassis is after the step, worked out as Bullet's updateWheelTransform
    // places them (the same operations, so the same numbers) but without the wheels' turned frames: the next
    // updateVehicle builds those again before it uses them, with that step's steering.
    const btTransform& frame = vehicle->getChassisWorldTransform();
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle->getWheelInfo(i);
        WheelState& s = states[static_cast<std::size_t>(i)];
        s.inContact = w.m_raycastInfo.m_isInContact;
        s.suspensionLength = w.m_raycastInfo.m_suspensionLength;
        s.suspensionForce = w.m_wheelsSuspensionForce;
        s.spin = w.m_rotation;
        s.skid = w.m_skidInfo;
        s.contactPoint = toVec(w.m_raycastInfo.m_contactPointWS);
        s.contactNormal = toVec(w.m_raycastInfo.m_contactNormalWS);
        const btVector3 hardPoint = frame(w.m_chassisConnectionPointCS);
        const btVector3 down = frame.getBasis() * w.m_wheelDirectionCS;
        s.position = toVec(hardPoint + down * w.m_raycastInfo.m_suspensionLength);
    }
}

void VehicleImpl::sync(WorldImpl& w) {
    Rigidbody* rb = chassis.get();
    BodyEntry* body = rb ? w.bodyOf(*rb) : nullptr;
    if (!body || !body->inWorld || rb->isKinematic()) {
        if (vehicle) detach();
        return;
    }
    if (attachedTo != body || !vehicle) attach(w, *body);
}

void VehicleImpl::afterStep() {
    if (!vehicle) return;
    readStates();
    if (onAfterStep) onAfterStep();
}

void VehicleImpl::bodyRemoved(const BodyEntry& body) {
    if (attachedTo == &body) detach();
}

void VehicleImpl::worldGone() {
    detach();
    world = nullptr;
}

} // namespace physics::detail
