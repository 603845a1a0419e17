#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace physics {

namespace detail {
struct BodyEntry;
class WorldImpl;
} // namespace detail

/// How Rigidbody::addForce reads its vector.
enum class ForceMode {
    Force,          ///< N, acting over the next step; heavier bodies gain less speed
    Acceleration,   ///< m/s², acting over the next step, whatever the mass
    Impulse,        ///< N·s, applied at once at the next step
    VelocityChange, ///< m/s, applied at once at the next step, whatever the mass
};

/// Axis locks of a body as bits. Rigidbody::setConstraints takes one combined value and replaces the
/// previous one: setConstraints(FreezeRotation) after FreezePositionY leaves only rotation frozen.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

/// A simulated body on an object: the object's colliders, and those of its children that have no
/// Rigidbody of their own, make up its shape.
///
/// Every property and operation works at any time, also while the object is inactive or before the first
/// physics step; what is set then takes effect when the body enters the simulation (when its object
/// becomes active) and holds from there. While it is inactive the body keeps its velocity.
///
/// - Dynamic (the default): moved by gravity, forces and contacts; after each step the object's transform
///   is written from the body. Moving the object from a script moves the body there (velocity kept).
/// - Kinematic: follows its object's transform, which scripts move; pushes dynamic bodies, feels nothing.
///   Switching to kinematic and back keeps the body where it is; becoming dynamic starts it from rest.
/// - A dynamic body frozen on every axis (FreezeAll) stays where its object is, so under a moving parent it
///   follows the parent.
/// - A disabled Rigidbody takes itself and the colliders it owns out of the simulation.
///
/// Forces added between two steps add up and act in the next step only; forces on a kinematic body are
/// dropped. Velocities are in world axes (m/s, rad/s) unless the name says local.
class Rigidbody : public engine::Component {
public:
    ~Rigidbody() override;

    float mass() const { return m_mass; } ///< kg
    void setMass(float kg);
    bool isKinematic() const { return m_kinematic; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool on);
    /// 1/s: each step the velocity loses drag × step length of itself (10 stops a car within a second).
    float drag() const { return m_drag; }
    void setDrag(float drag);
    /// 1/s, as drag but for the rotation.
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag);
    /// A combination of RigidbodyConstraints bits; each write replaces the previous value.
    int constraints() const { return m_constraints; }
    void setConstraints(int constraints);
    /// Centre of mass in the object's frame (m); lower it to make a car harder to roll.
    engine::Vec3 centerOfMass() const { return m_centerOfMass; }
    void setCenterOfMass(const engine::Vec3& local);

    engine::Vec3 velocity() const; ///< m/s, world axes
    void setVelocity(const engine::Vec3& v);
    /// The velocity in the object's own axes: x sideways (right), y up, z forward (m/s).
    engine::Vec3 localVelocity() const;
    void setLocalVelocity(const engine::Vec3& v);
    engine::Vec3 angularVelocity() const; ///< rad/s, world axes
    void setAngularVelocity(const engine::Vec3& w);
    /// Velocity of a world point carried by the body (m/s).
    engine::Vec3 pointVelocity(const engine::Vec3& worldPoint) const;
    /// The world's gravity (m/s²), whether or not this body uses it.
    engine::Vec3 worldGravity() const;
    /// Centre of mass in world space (m).
    engine::Vec3 worldCenterOfMass() const;

    void addForce(const engine::Vec3& force, ForceMode mode = ForceMode::Force);
    /// As addForce, with the vector in the object's own axes.
    void addRelativeForce(const engine::Vec3& force, ForceMode mode = ForceMode::Force);
    /// A force at a world point, which also turns the body about its centre of mass.
    void addForceAtPosition(const engine::Vec3& force, const engine::Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// Torque in world axes: N·m for Force, rad/s² for Acceleration, N·m·s for Impulse, rad/s for VelocityChange.
    void addTorque(const engine::Vec3& torque, ForceMode mode = ForceMode::Force);

    /// Moves the object and its body to a world pose at rest: velocities and pending forces are cleared,
    /// and nothing is swept on the way (contacts and triggers see the body at the new place next step).
    void teleport(const engine::Vec3& position, const engine::Quat& rotation);

    /// True while the body takes part in the simulation (object active, component enabled, a physics world).
    bool isSimulated() const { return m_entry != nullptr; }

    /// Field values that a range cannot check (a mass that is not a number).
    std::vector<engine::FieldProblem> validate() const;

    static void reflect(engine::TypeBuilder<Rigidbody>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class detail::WorldImpl;
    void leaveSimulation();
    /// Mass as used: a value that validate() rejects falls back to 1 kg.
    float usableMass() const;

    float m_mass = 1.0f;
    bool m_kinematic = false;
    bool m_useGravity = true;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    int m_constraints = RigidbodyConstraints::None;
    engine::Vec3 m_centerOfMass{0};
    // State while outside the simulation, and forces waiting for the next step.
    engine::Vec3 m_velocity{0};
    engine::Vec3 m_angularVelocity{0};
    engine::Vec3 m_pendingForce{0};
    engine::Vec3 m_pendingImpulse{0};
    engine::Vec3 m_pendingTorque{0};
    engine::Vec3 m_pendingTorqueImpulse{0};
    engine::Vec3 m_pendingAngularAccel{0};
    engine::Vec3 m_pendingAngularChange{0};
    detail::BodyEntry* m_entry = nullptr;
    detail::WorldImpl* m_physics = nullptr;
};

} // namespace physics
