/*
 * Keeps a collider's common settings and its registration with the physics world. onEnable()
 * obtains an entry, leaveSimulation() gives it back, and a non-null m_entry means the collider is
 * registered. Setters store the value and go through shapeChanged(), which logs problems once per
 * change and passes the entry on to the physics world.
 */
#include "physics/Collider.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/detail/Layers.h"
#include "physics/detail/WorldImpl.h"

namespace physics {

// The derived shape is already destroyed here, so nothing on this path may call describeShape() or
// problems().
Collider::~Collider() { leaveSimulation(); }

void Collider::reflect(engine::TypeBuilder<Collider>& t) {
    t.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
    t.property("center", &Collider::center, &Collider::setCenter);
    t.property("friction", &Collider::friction, &Collider::setFriction).min(0);
    t.property("layer", &Collider::layer, &Collider::setLayer).range(0, 31);
    t.property("mask", &Collider::mask, &Collider::setMask);
    t.validate(&Collider::validate);
}

// A registered collider answers with the owner held in its entry; otherwise the object and its
// parents are searched, and an unattached collider gives null.
Rigidbody* Collider::attachedRigidbody() const {
    if (m_entry) return m_entry->owner ? m_entry->owner->rigidbody : nullptr;
    return attached() ? gameObject().getComponentInParent<Rigidbody>() : nullptr;
}

void Collider::setTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    shapeChanged();
}

void Collider::setCenter(const engine::Vec3& c) {
    m_center = c;
    shapeChanged();
}

void Collider::setFriction(float f) {
    m_friction = f;
    shapeChanged();
}

void Collider::setLayer(int layer) {
    // Clamped before the comparison, so 40 on a collider already on layer 31 changes nothing.
    layer = std::clamp(layer, 0, 31);
    if (layer == m_layer) return;
    m_layer = layer;
    shapeChanged(); // the broadphase keeps pairs it has let through: refiled, it sorts them again
}

void Collider::setMask(int mask) {
    if (mask == m_mask) return;
    m_mask = mask;
    shapeChanged();
}

bool Collider::meets(const Collider& other) const {
    return detail::layersMeet(m_layer, m_mask, other.m_layer, other.m_mask);
}

void Collider::shapeChanged() {
    // Cleared even while unregistered, so that onEnable() checks the new value.
    m_reported = false; // a new value gets its own report
    if (!m_entry) return;
    reportProblems();
    m_physics->colliderChanged(m_entry);
}

void Collider::reportProblems() {
    if (m_reported) return;
    m_reported = true;
    for (const auto& p : problems())
        world().log().error(describe() + ": " + type().name + "." + p.field + ": " + p.message +
                            "; the collider is left out of the simulation");
}

void Collider::onEnable() {
    PhysicsWorld* pw = PhysicsWorld::of(world());
    if (!pw || m_entry) return;
    // A collider with impossible values is registered but stays out of Bullet until they are fixed.
    reportProblems();
    m_physics = &pw->impl();
    m_entry = m_physics->addCollider(*this);
}

void Collider::onDisable() { leaveSimulation(); }
void Collider::onDestroy() { leaveSimulation(); }

void Collider::leaveSimulation() {
    if (!m_entry) return;
    detail::ColliderEntry* entry = m_entry;
    // Cleared first, so a repeated call returns at once instead of removing the entry twice.
    m_entry = nullptr;
    m_physics->removeCollider(entry);
    m_physics = nullptr;
}

} // namespace physics
