#pragma once
#include <cstdint>
#include <memory>

#include "engine/World.h"

namespace physics {

namespace detail {
class WorldImpl;
}

/// What a ray met.
struct RaycastHit {
    engine::Vec3 point{0};  ///< m, world
    engine::Vec3 normal{0}; ///< unit, world
    float distance = 0;     ///< m from the origin
    engine::Ref<engine::Component> collider;
    engine::Ref<engine::GameObject> object; ///< the collider's object
    engine::Ref<engine::Component> body;    ///< the collider's Rigidbody, or none when static
};

/// The physics of one engine::World on Bullet: a step system that runs one Bullet step per engine fixed
/// step (0.02 s), then writes moved bodies back to their objects and dispatches contact events (see
/// Collider for their rules). Rigidbody and collider components find it through the world's subsystems.
///
/// Set-up, once per world: either
///     physics::PhysicsWorld physics;  physics.attach(world);
/// or the two calls attach() makes, `world.setSubsystem<physics::PhysicsWorld>(&physics)` and
/// `world.addStepSystem(&physics)`. Components that become active before that are simulated only when
/// they next become active. The physics world should outlive the components in it (destroy the
/// engine::World first); if it goes first, its components fall back to plain data and stop simulating.
///
/// Runs are repeatable: the same scene, seed and input give the same motion and the same events.
class PhysicsWorld final : public engine::StepSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Registers this as world's physics subsystem and step system.
    void attach(engine::World& world);
    /// Undoes attach(); the components already in the simulation stay in it.
    void detach(engine::World& world);
    /// The physics world attached to world, or null.
    static PhysicsWorld* of(const engine::World& world) { return world.subsystem<PhysicsWorld>(); }

    /// One fixed step of the simulation (the engine calls it with 0.02 s).
    void step(double seconds) override;

    /// m/s²; (0, -9.81, 0) unless changed.
    engine::Vec3 gravity() const;
    void setGravity(const engine::Vec3& gravity);

    /// The nearest collider along a ray from origin in direction (need not be unit) up to maxDistance (m).
    /// Triggers are passed through unless hitTriggers. Fills hit when given and something was met.
    bool raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                 RaycastHit* hit = nullptr, bool hitTriggers = false);

    std::uint64_t stepCount() const;
    /// Real seconds spent in Bullet while timing was on: its step and the raycast vehicles' update (the rest
    /// of step() is this layer's: structure, poses, forces, contact events), for profiling. 0 unless
    /// setTiming(true): a step reads no clock otherwise.
    double bulletSeconds() const;
    void setTiming(bool on);
    /// Simulated bodies, colliders, and pairs touching or overlapping after the last step.
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    std::size_t overlapCount() const;

    /// Engine-internal: the Bullet side, for the physics layer's own components.
    detail::WorldImpl& impl() { return *m_impl; }

private:
    std::unique_ptr<detail::WorldImpl> m_impl;
};

} // namespace physics
