/*
 * Forwards the public physics calls to the WorldImpl it owns, and joins or leaves an engine world.
 * attach() makes the object both findable as a subsystem and stepped; detach() undoes both.
 */
#include "physics/PhysicsWorld.h"

#include "physics/detail/WorldImpl.h"

namespace physics {

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<detail::WorldImpl>()) {}

// Defined here, where WorldImpl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::attach(engine::World& world) {
    world.setSubsystem<PhysicsWorld>(this);
    world.removeStepSystem(this); // attaching twice still steps once
    world.addStepSystem(this);
}

void PhysicsWorld::detach(engine::World& world) {
    // The slot is emptied only when it still holds this object, so a physics world attached later
    // stays in place.
    if (world.subsystem<PhysicsWorld>() == this) world.setSubsystem<PhysicsWorld>(nullptr);
    world.removeStepSystem(this);
}

void PhysicsWorld::step(double seconds) { m_impl->step(static_cast<float>(seconds)); }

engine::Vec3 PhysicsWorld::gravity() const { return m_impl->gravity(); }
void PhysicsWorld::setGravity(const engine::Vec3& gravity) { m_impl->setGravity(gravity); }

bool PhysicsWorld::raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                           RaycastHit* hit, bool hitTriggers) {
    return m_impl->raycast(origin, direction, maxDistance, hit, hitTriggers);
}

std::uint64_t PhysicsWorld::stepCount() const { return m_impl->stepCount(); }
double PhysicsWorld::bulletSeconds() const { return m_impl->bulletSeconds(); }
void PhysicsWorld::setTiming(bool on) { m_impl->setTiming(on); }
std::size_t PhysicsWorld::bodyCount() const { return m_impl->bodyCount(); }
std::size_t PhysicsWorld::colliderCount() const { return m_impl->colliderCount(); }
std::size_t PhysicsWorld::overlapCount() const { return m_impl->overlapCount(); }

} // namespace physics
