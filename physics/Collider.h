#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace physics {

class Rigidbody;

namespace detail {
struct ColliderEntry;
struct ShapeDesc;
class WorldImpl;
} // namespace detail

/// Base of the colliders. A collider belongs to the nearest Rigidbody on its object or an ancestor (the
/// body's shape is the compound of the solid colliders it owns); with none it is static. Sizes are in the
/// object's frame and scale with the object.
///
/// A trigger collides with nothing and reports overlaps instead. Contact events are dispatched after each
/// physics step, in this order: trigger exits, trigger enters, trigger stays, collision enters.
/// - Pairs: a trigger meets the colliders of bodies; a trigger without a body never meets static colliders
///   or other such triggers, but two triggers meet when one of them belongs to a body (a car's side
///   sensors meet a parking bay's triggers). A body's colliders never meet each other.
/// - Who hears it: for each side of a pair, the enabled components on that collider's object and, when
///   the collider belongs to a body on another object, on the body's object. The Contact names the other
///   side: its collider, that collider's object and its body (null when static).
/// - Stay: once per step for every overlapping pair, including the step of its enter.
/// - Collision enter: once when two solid colliders start touching (at least one on a dynamic body).
/// - An object deactivated, destroyed or queued for destruction while events are dispatched gets no
///   further reports in that step. Deactivating or disabling a collider ends its overlaps without exit
///   reports; if it comes back while still overlapping, that is a new enter.
/// - Kinematic and teleported bodies report like any other.
///
/// Layers choose which colliders meet: each collider sits on one layer (0..31, default 0) and has a mask
/// of the layers it meets (bit n for layer n; the default, every bit, meets every layer). Two colliders
/// meet, touching or reporting an overlap, only when each one's mask holds the other's layer. So a car's
/// parking sensors on layer 1, whose mask holds layer 1 alone, meet the parking bay's side volumes on that
/// layer and nothing else, and every other trigger hears the car's body alone. Trigger reports follow the
/// layers collider by collider; a body's solid colliders touch other things as one, where any of them may.
/// A change of layer or mask takes effect from the next step; pairs it parts end with exits.
class Collider : public engine::Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger);
    /// Offset of the shape's centre from the object's origin, in the object's frame (m).
    const engine::Vec3& center() const { return m_center; }
    void setCenter(const engine::Vec3& c);
    /// Friction coefficient against other colliders (Bullet's convention: the two are multiplied).
    float friction() const { return m_friction; }
    void setFriction(float f);
    /// 0..31: the layer this collider sits on (a value outside is held at the nearer end).
    int layer() const { return m_layer; }
    void setLayer(int layer);
    /// The layers this collider meets, bit n for layer n; -1 (every bit) meets every layer.
    int mask() const { return m_mask; }
    void setMask(int mask);
    /// True when this collider and other may meet by their layers and masks.
    bool meets(const Collider& other) const;

    /// The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider takes part in the simulation.
    bool isSimulated() const { return m_entry != nullptr; }

    /// The collider's geometry in its object's frame, before scale.
    virtual void describeShape(detail::ShapeDesc& out) const = 0;
    /// Problems with the collider's values (a zero-size box, a mesh without triangles); empty when usable.
    virtual std::vector<engine::FieldProblem> problems() const = 0;
    /// For the reflection table: problems() of whatever collider this is.
    std::vector<engine::FieldProblem> validate() const { return problems(); }

    static void reflect(engine::TypeBuilder<Collider>& t);

protected:
    /// Call after a change of geometry: the shape is rebuilt before the next step.
    void shapeChanged();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class detail::WorldImpl;
    void leaveSimulation();
    /// Writes the collider's problems to the error log, once for each value that has them.
    void reportProblems();

    bool m_isTrigger = false;
    engine::Vec3 m_center{0};
    float m_friction = 0.5f;
    int m_layer = 0;
    int m_mask = -1;
    detail::ColliderEntry* m_entry = nullptr;
    detail::WorldImpl* m_physics = nullptr;
    bool m_reported = false; ///< the current values were checked and any problems logged
};

} // namespace physics
