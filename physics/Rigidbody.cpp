/*
 * Gives a game object mass and motion in the physics world. While the body is simulated, Bullet
 * holds the velocities and the getters read them there; otherwise m_velocity and m_angularVelocity
 * stand in. onEnable() registers the body, and leaveSimulation() copies its motion back before
 * removing it. Setters for settings store the field first and then have the physics world apply it
 * to a registered body.
 */
#include "physics/Rigidbody.h"

#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "physics/PhysicsWorld.h"
#include "physics/detail/Convert.h"
#include "physics/detail/WorldImpl.h"

namespace physics {

using detail::toBt;
using detail::toVec;

namespace {
// Null without an entry or while the entry has no body; callers then use the stored fields.
btRigidBody* simulated(detail::BodyEntry* e) { return e ? e->body.get() : nullptr; }
} // namespace

Rigidbody::~Rigidbody() { leaveSimulation(); }

void Rigidbody::reflect(engine::TypeBuilder<Rigidbody>& t) {
    t.property("mass", &Rigidbody::mass, &Rigidbody::setMass).min(0.001);
    t.property("drag", &Rigidbody::drag, &Rigidbody::setDrag).min(0);
    t.property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag).min(0);
    t.property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
    t.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic);
    t.property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
        .range(0, RigidbodyConstraints::FreezeAll);
    t.property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::setCenterOfMass);
    t.property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
    t.property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
    t.validate(&Rigidbody::validate);
}

std::vector<engine::FieldProblem> Rigidbody::validate() const {
    std::vector<engine::FieldProblem> out;
    if (!(std::isfinite(m_mass) && m_mass > 0)) out.push_back({"mass", "must be a number above 0 (kg)"});
    if (!(std::isfinite(m_drag) && m_drag >= 0)) out.push_back({"drag", "must be 0 or more"});
    if (!(std::isfinite(m_angularDrag) && m_angularDrag >= 0)) out.push_back({"angularDrag", "must be 0 or more"});
    return out;
}

// NaN, infinity, 0 and negative masses all give 1 kg, while m_mass keeps the value as set: -5 is
// used as 1 but stays -5 in the field.
float Rigidbody::usableMass() const { return std::isfinite(m_mass) && m_mass > 0 ? m_mass : 1.0f; }

// --- lifecycle -------------------------------------------------------------------------------------------

void Rigidbody::onEnable() {
    PhysicsWorld* pw = PhysicsWorld::of(world());
    if (!pw || m_entry) return;
    // Problems are only logged here; they do not keep the body from being added below.
    for (const auto& p : validate())
        world().log().error(describe() + ": Rigidbody." + p.field + ": " + p.message + "; using a safe value");
    m_physics = &pw->impl();
    m_entry = m_physics->addBody(*this);
}

void Rigidbody::onDisable() { leaveSimulation(); }
void Rigidbody::onDestroy() { leaveSimulation(); }

void Rigidbody::leaveSimulation() {
    if (!m_entry) return;
    // Read before removeBody(), while the entry is still held, so that velocity() goes on
    // returning the last motion.
    m_velocity = toVec(m_entry->body->getLinearVelocity());
    m_angularVelocity = toVec(m_entry->body->getAngularVelocity());
    // A kinematic body is stored at rest, whatever speed Bullet reports for it.
    if (m_kinematic) m_velocity = m_angularVelocity = engine::Vec3(0);
    detail::BodyEntry* entry = m_entry;
    m_entry = nullptr;
    m_physics->removeBody(entry);
    m_physics = nullptr;
}

// --- settings --------------------------------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
    m_mass = kg;
    // applyBodySettings() gets only the entry, so the field must already hold the new mass.
    if (m_entry) m_physics->applyBodySettings(*m_entry);
}

void Rigidbody::setKinematic(bool kinematic) {
    // Setting the same value again must not wipe the velocity and the queued forces.
    if (m_kinematic == kinematic) return;
    m_kinematic = kinematic;
    // Either way the body stays where it is and starts from rest.
    m_velocity = m_angularVelocity = engine::Vec3(0);
    // Forces queued before the switch would otherwise be left over for the body in its new mode.
    m_pendingForce = m_pendingImpulse = m_pendingTorque = engine::Vec3(0);
    m_pendingTorqueImpulse = m_pendingAngularAccel = m_pendingAngularChange = engine::Vec3(0);
    if (m_entry) m_physics->kinematicChanged(*m_entry);
}

void Rigidbody::setUseGravity(bool on) {
    m_useGravity = on;
    if (m_entry) m_physics->applyBodySettings(*m_entry);
}

void Rigidbody::setDrag(float drag) {
    m_drag = drag;
    if (m_entry) m_physics->applyBodySettings(*m_entry);
}

void Rigidbody::setAngularDrag(float drag) {
    m_angularDrag = drag;
    if (m_entry) m_physics->applyBodySettings(*m_entry);
}

void Rigidbody::setConstraints(int constraints) {
    // Bits outside FreezeAll are dropped.
    m_constraints = constraints & RigidbodyConstraints::FreezeAll;
    if (!m_entry) return;
    btRigidBody& body = *m_entry->body;
    // Must come before the products below, which read the body's factors: with a linear factor of
    // (1, 0, 1), a velocity of (3, 2, 0) becomes (3, 0, 0).
    m_physics->applyBodySettings(*m_entry);
    // A frozen axis also loses the motion it had.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    m_physics->poseTaken(*m_entry);
}

void Rigidbody::setCenterOfMass(const engine::Vec3& local) {
    m_centerOfMass = local;
    if (!m_entry) return;
    m_physics->bodyShapeChanged(m_entry);
    m_physics->teleportBody(*m_entry); // keeps the object where it is; the body's origin moves
}

// --- motion ----------------------------------------------------------------------------------------------

engine::Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = simulated(m_entry)) return toVec(b->getLinearVelocity());
    return m_velocity;
}

void Rigidbody::setVelocity(const engine::Vec3& v) {
    btRigidBody* b = simulated(m_entry);
    if (m_kinematic) return; // a kinematic body moves only with its object
    // Frozen axes are masked out for a simulated body only; without one, the value is stored as
    // given.
    if (b) b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    else m_velocity = v;
}

engine::Vec3 Rigidbody::localVelocity() const {
    if (!attached()) return m_velocity;
    return gameObject().inverseTransformDirection(velocity());
}

void Rigidbody::setLocalVelocity(const engine::Vec3& v) {
    // Going through setVelocity() keeps its rules for kinematic bodies and frozen axes.
    setVelocity(attached() ? gameObject().transformDirection(v) : v);
}

engine::Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = simulated(m_entry)) return toVec(b->getAngularVelocity());
    return m_angularVelocity;
}

void Rigidbody::setAngularVelocity(const engine::Vec3& w) {
    btRigidBody* b = simulated(m_entry);
    if (m_kinematic) return;
    if (b) b->setAngularVelocity(toBt(w) * b->getAngularFactor());
    else m_angularVelocity = w;
}

engine::Vec3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = simulated(m_entry)) return toVec(b->getCenterOfMassPosition());
    if (!attached()) return m_centerOfMass;
    // The offset is rotated with the object but not scaled.
    return gameObject().position() + gameObject().rotation() * m_centerOfMass;
}

engine::Vec3 Rigidbody::pointVelocity(const engine::Vec3& worldPoint) const {
    // Adds the turning part, angular velocity cross the arm from the centre of mass: with no
    // linear velocity and a turn of (0, 2, 0) rad/s, a point 3 m along x moves at (0, 0, -6) m/s.
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

engine::Vec3 Rigidbody::worldGravity() const {
    // The simulating world comes first, then the one attached to the object's world; the fixed
    // value serves only when neither is there.
    if (m_physics) return m_physics->gravity();
    if (attached())
        if (PhysicsWorld* pw = PhysicsWorld::of(world())) return pw->gravity();
    return {0, -9.81f, 0};
}

} // namespace physics
