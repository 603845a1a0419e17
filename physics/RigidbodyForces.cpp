// Rigidbody forces and teleports. Forces wait in the component until the next step, so those added
// between two steps add up whether or not the body is simulated yet.
#include "engine/scene/GameObject.h"
#include "physics/Rigidbody.h"
#include "physics/detail/WorldImpl.h"

namespace physics {

// The modes that ignore mass are multiplied by the mass here, so two sums, a force and an impulse,
// are enough. The mass at the time of the call counts: an Acceleration of 2 m/s² on a 3 kg body
// adds 6 N, and a later setMass() does not rescale it.
void Rigidbody::addForce(const engine::Vec3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: m_pendingForce += force; break;
    case ForceMode::Acceleration: m_pendingForce += force * usableMass(); break;
    case ForceMode::Impulse: m_pendingImpulse += force; break;
    case ForceMode::VelocityChange: m_pendingImpulse += force * usableMass(); break;
    }
}

// The vector is turned into world axes at the time of the call, so turning the object before the
// step does not turn the force.
void Rigidbody::addRelativeForce(const engine::Vec3& force, ForceMode mode) {
    addForce(attached() ? gameObject().transformDirection(force) : force, mode);
}

void Rigidbody::addForceAtPosition(const engine::Vec3& force, const engine::Vec3& worldPoint, ForceMode mode) {
    addForce(force, mode);
    const engine::Vec3 arm = worldPoint - worldCenterOfMass();
    // A force through the centre of mass gives zero torque. With an arm of (1, 0, 0) and a force
    // of (0, 0, 10) the torque is (0, -10, 0).
    const engine::Vec3 torque = glm::cross(arm, force);
    switch (mode) {
    case ForceMode::Force: m_pendingTorque += torque; break;
    case ForceMode::Acceleration: m_pendingTorque += torque * usableMass(); break;
    case ForceMode::Impulse: m_pendingTorqueImpulse += torque; break;
    case ForceMode::VelocityChange: m_pendingTorqueImpulse += torque * usableMass(); break;
    }
}

void Rigidbody::addTorque(const engine::Vec3& torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: m_pendingTorque += torque; break;
    // Kept apart from the torque sums because no inertia is applied to it: applyPendingForces()
    // adds it straight to the angular velocity.
    case ForceMode::Acceleration: m_pendingAngularAccel += torque; break;
    case ForceMode::Impulse: m_pendingTorqueImpulse += torque; break;
    case ForceMode::VelocityChange: m_pendingAngularChange += torque; break;
    }
}

void Rigidbody::teleport(const engine::Vec3& position, const engine::Quat& rotation) {
    // The object moves first, because teleportBody() reads the new pose back from it.
    if (attached()) gameObject().setPositionAndRotation(position, rotation);
    m_velocity = m_angularVelocity = engine::Vec3(0);
    m_pendingForce = m_pendingImpulse = m_pendingTorque = engine::Vec3(0);
    m_pendingTorqueImpulse = m_pendingAngularAccel = m_pendingAngularChange = engine::Vec3(0);
    if (m_entry) m_physics->teleportBody(*m_entry);
}

} // namespace physics
