// Bodies into Bullet and back: settings, poses before the step, forces, poses after the step.
#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "physics/Rigidbody.h"
#include "physics/detail/Convert.h"
#include "physics/detail/Groups.h"
#include "physics/detail/WorldImpl.h"

namespace physics::detail {

namespace {

/// Bullet scales velocity by (1 - d)^dt each step; the game-engine drag scales it by 1 - drag·dt.
btScalar bulletDamping(float drag, float dt) {
    // Solves (1 - d)^dt = 1 - drag·dt for d. With drag 1 and dt 0.02, keep is 0.98 and d is 1 -
    // 0.98^50, about 0.636. A drag·dt above 1 would make keep negative, so it stops at 0: d
    // becomes 1 and the body loses its whole velocity in one step.
    const double keep = std::max(0.0, 1.0 - double(drag) * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

// Bullet multiplies by these factors, so 0 locks an axis and 1 leaves it free: FreezePositionY
// alone gives (1, 0, 1).
btVector3 freeAxes(int constraints, int x, int y, int z) {
    return btVector3(constraints & x ? 0 : 1, constraints & y ? 0 : 1, constraints & z ? 0 : 1);
}

// Decides which way poses flow: for these bodies pushBodyPoses() reads the object and
// pullBodyPoses() writes nothing back.
bool followsObject(const Rigidbody& rb) {
    return rb.isKinematic() || (rb.constraints() & RigidbodyConstraints::FreezeAll) == RigidbodyConstraints::FreezeAll;
}

} // namespace

// Bullet places a body by its centre of mass, not by the object's origin. An unrotated object at y
// = 1 with a centre of mass at y = -0.3 has its body at y = 0.7. pullBodyPoses() undoes this
// offset, so the two must change together.
btTransform WorldImpl::bodyFrame(const BodyEntry& e) const {
    const engine::GameObject& o = e.rigidbody->gameObject();
    const engine::Quat rot = o.rotation();
    return toBt(o.position() + rot * e.rigidbody->centerOfMass(), rot);
}

void WorldImpl::applyBodySettings(BodyEntry& e) {
    const Rigidbody& rb = *e.rigidbody;
    btRigidBody& body = *e.body;
    if (rb.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a body of zero mass as static, so that flag is cleared after
        // setMassProps().
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = rb.usableMass();
        btVector3 inertia(0, 0, 0);
        if (e.compound->getNumChildShapes() > 0) e.compound->calculateLocalInertia(mass, inertia);
        else inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass); // a 0.5 m ball
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() &
                               ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    // The world-space inertia is derived from the local one just set and would otherwise stay at
    // its old value.
    body.updateInertiaTensor();
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(m_gravity));
    } else {
        // With this flag addRigidBody() does not give the body the world's gravity, so the zero
        // set below survives refile().
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // The converted values fit one step length and must be computed again if m_stepSeconds
    // changes.
    body.setDamping(bulletDamping(rb.drag(), m_stepSeconds), bulletDamping(rb.angularDrag(), m_stepSeconds));
    const int c = rb.constraints();
    using RC = RigidbodyConstraints;
    body.setLinearFactor(freeAxes(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    body.setAngularFactor(freeAxes(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    body.forceActivationState(DISABLE_DEACTIVATION); // the game's bodies are few; none may fall asleep
}

void WorldImpl::refile(BodyEntry& e) {
    // A plain addRigidBody would file a kinematic body as static, and it would stop meeting triggers.
    if (e.inWorld) m_dynamics->removeRigidBody(e.body.get());
    // Settings go in before the body is added, because Bullet looks at the static and gravity
    // flags while adding it.
    applyBodySettings(e);
    const bool kinematic = e.rigidbody->isKinematic();
    m_dynamics->addRigidBody(e.body.get(), kinematic ? kGroupKinematic : kGroupDynamic,
                             kinematic ? kMaskKinematic : kMaskDynamic);
    e.inWorld = true;
}

void WorldImpl::placeBody(BodyEntry& e, const btTransform& frame, bool atRest) {
    btRigidBody& body = *e.body;
    body.setWorldTransform(frame);
    // A kinematic body keeps its previous pose here, so Bullet gives it the velocity of the move.
    if (!e.rigidbody->isKinematic() || atRest) body.setInterpolationWorldTransform(frame);
    if (atRest) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
    }
    // The broadphase still holds the bounds of the old place until they are refreshed.
    m_dynamics->updateSingleAabb(&body);
    for (ColliderEntry* t : e.triggers) t->object->setWorldTransform(frame * t->localToBody);
}

// Expects the object to be at its new pose already; the body is put there without velocity.
void WorldImpl::teleportBody(BodyEntry& e) {
    placeBody(e, bodyFrame(e), true);
    poseTaken(e);
}

void WorldImpl::poseTaken(BodyEntry& e) {
    const engine::GameObject& o = e.rigidbody->gameObject();
    // Without this version pushBodyPoses() would take the teleport for a script's move and place
    // the body a second time.
    e.writtenVersion = o.transformVersion();
    e.poseMoved = false;
    o.rotation(); // a read of the pose: the next move is heard
}

// Refiling comes first so that the flags and collision group fit the new kind; the teleport then
// drops the velocity, so a body that becomes dynamic starts from rest.
void WorldImpl::kinematicChanged(BodyEntry& e) {
    refile(e);
    teleportBody(e);
}

void WorldImpl::pushBodyPoses() {
    for (auto& up : m_bodies) {
        BodyEntry& e = *up;
        if (!e.inWorld) continue;
        const engine::GameObject& o = e.rigidbody->gameObject();
        if (followsObject(*e.rigidbody)) {
            // A kinematic body is not placed at rest, so that its move gives it a velocity; a
            // fully frozen dynamic body is, so that it carries none.
            if (e.poseMoved) placeBody(e, bodyFrame(e), !e.rigidbody->isKinematic());
            e.poseMoved = false;
        } else if (o.transformVersion() != e.writtenVersion) {
            placeBody(e, bodyFrame(e), false); // a script moved the object: the body goes there
            e.writtenVersion = o.transformVersion();
        }
        // Comes after the placing, since placing a body at rest clears its forces.
        applyPendingForces(e, m_stepSeconds);
        const btTransform& frame = e.body->getWorldTransform();
        // Triggers are separate Bullet objects, so the last step's motion of the body has not
        // reached them yet.
        for (ColliderEntry* t : e.triggers) t->object->setWorldTransform(frame * t->localToBody);
    }
}

void WorldImpl::applyPendingForces(BodyEntry& e, float seconds) {
    Rigidbody& rb = *e.rigidbody;
    btRigidBody& body = *e.body;
    if (!rb.isKinematic()) {
        body.applyCentralForce(toBt(rb.m_pendingForce));
        body.applyCentralImpulse(toBt(rb.m_pendingImpulse));
        body.applyTorque(toBt(rb.m_pendingTorque));
        body.applyTorqueImpulse(toBt(rb.m_pendingTorqueImpulse));
        const engine::Vec3 spin = rb.m_pendingAngularAccel * seconds + rb.m_pendingAngularChange;
        // Bullet applies the axis locks to forces and torques itself but not to a velocity set
        // directly, hence the factor here. An acceleration of 10 rad/s² over 0.02 s adds 0.2 rad/s
        // on a free axis and 0 on a frozen one.
        body.setAngularVelocity(body.getAngularVelocity() + toBt(spin) * body.getAngularFactor());
    }
    // Cleared for kinematic bodies too, or their forces would pile up and strike when they become
    // dynamic.
    rb.m_pendingForce = rb.m_pendingImpulse = rb.m_pendingTorque = engine::Vec3(0);
    rb.m_pendingTorqueImpulse = rb.m_pendingAngularAccel = rb.m_pendingAngularChange = engine::Vec3(0);
}

void WorldImpl::pullBodyPoses() {
    for (auto& up : m_bodies) {
        BodyEntry& e = *up;
        if (!e.inWorld || followsObject(*e.rigidbody)) continue;
        const btTransform& t = e.body->getWorldTransform();
        const engine::Quat rot = toQuat(t.getRotation());
        engine::GameObject& o = e.rigidbody->gameObject();
        // The reverse of bodyFrame(): the rotated centre of mass is taken off to get back to the
        // object's origin.
        o.setPositionAndRotation(toVec(t.getOrigin()) - rot * e.rigidbody->centerOfMass(), rot);
        // Marks this write as the simulation's own, so the next pushBodyPoses() does not mistake
        // it for a script's move.
        e.writtenVersion = o.transformVersion();
    }
}

} // namespace physics::detail
