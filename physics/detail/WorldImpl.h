#pragma once
// Internal: the Bullet side of the physics world. Included only by the physics layer's own .cpp files.
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Contact.h"
#include "physics/detail/ShapeDesc.h"
#include "physics/detail/StepHook.h"

namespace engine {
class GameObject;
}

namespace physics {
class Collider;
class Rigidbody;
struct RaycastHit;
} // namespace physics

namespace physics::detail {

struct BodyEntry;

/// Triangle storage that a Bullet mesh shape points into; it lives as long as the shape.
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// One registered collider. Its id orders everything the world reports, so runs are repeatable.
struct ColliderEntry {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    bool resolved = false;         ///< owner, shape and Bullet object are up to date
    bool dormant = false;          ///< its nearest Rigidbody is out of the simulation, so it is too
    bool trigger = false;          ///< the collider's trigger flag when it was last built
    std::uint32_t layerBits = ~0u; ///< the collider's layer bit when it was last built (Layers.h)
    std::uint32_t mask = ~0u;      ///< and its mask
    BodyEntry* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;
    std::unique_ptr<btCollisionObject> object; ///< static colliders and every trigger
    btTransform localToBody = btTransform::getIdentity();
    int childIndex = -1;   ///< solid collider of a body: its index in the body's compound
    engine::Vec3 scale{1}; ///< world scale of the collider's object when its shape was built
};

/// One simulated Rigidbody: a Bullet body whose compound shape holds the solid colliders it owns.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids;   ///< in compound child order
    std::vector<ColliderEntry*> triggers; ///< separate objects that follow the body
    bool shapeDirty = true;
    bool inWorld = false;
    std::uint32_t layerBits = ~0u;    ///< the layers of its solids together, for the broadphase
    std::uint32_t mask = ~0u;         ///< the union of their masks
    std::uint64_t writtenVersion = 0; ///< the object's transformVersion right after we last wrote it
    std::uint64_t poseKey = 0;        ///< kinematic or fully frozen: chain key when last pushed
};

/// A static collider's object and the key of its pose when last pushed: kept in one compact list so the
/// check for moved statics each step touches little memory.
struct StaticPose {
    const engine::GameObject* object = nullptr;
    std::uint64_t key = 0;
    ColliderEntry* entry = nullptr;
};

/// A touching or overlapping pair of colliders, a before b by id.
struct Pair {
    std::uint64_t key = 0;
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    bool operator<(const Pair& o) const { return key < o.key; }
    bool operator==(const Pair& o) const { return key == o.key; }
};

/// The whole Bullet world and the registry of what the scene put into it.
class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();

    // Registration, from the components' lifecycle.
    BodyEntry* addBody(Rigidbody& rb);
    void removeBody(BodyEntry* entry);
    ColliderEntry* addCollider(Collider& c);
    void removeCollider(ColliderEntry* entry);
    /// Geometry, trigger flag or centre changed: rebuilt before the next step.
    void colliderChanged(ColliderEntry* entry) {
        entry->resolved = false;
        m_unresolved = true;
    }
    /// Centre of mass or scale of a body changed: its colliders' poses are rebuilt before the next step.
    void bodyShapeChanged(BodyEntry* entry);
    /// Steps hook along with the world until it is removed or the world goes (StepHook::worldGone).
    void addHook(StepHook* hook) { m_hooks.push_back(hook); }
    void removeHook(StepHook* hook);
    /// The simulated body of rb, or null while it is out of the simulation.
    BodyEntry* bodyOf(const Rigidbody& rb) const;

    // Bodies (BodySync.cpp).
    void applyBodySettings(BodyEntry& e);
    /// Takes the body out of Bullet's world and puts it back with its group and mask (kinematic switch).
    void refile(BodyEntry& e);
    btTransform bodyFrame(const BodyEntry& e) const;
    void placeBody(BodyEntry& e, const btTransform& frame, bool atRest);
    /// The body jumps to its object's pose at rest (Rigidbody::teleport).
    void teleportBody(BodyEntry& e);
    /// After the kinematic flag changed: refiled where its object is, starting from rest.
    void kinematicChanged(BodyEntry& e);

    /// One fixed step of seconds: structure, poses, hooks, Bullet, poses back, hooks, then contact events.
    void step(float seconds);
    /// Brings Bullet up to date with the scene (colliders built, compounds rebuilt) without stepping.
    void flush();
    bool raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance, RaycastHit* hit,
                 bool hitTriggers);

    engine::Vec3 gravity() const { return m_gravity; }
    void setGravity(const engine::Vec3& g);
    btDiscreteDynamicsWorld& dynamics() { return *m_dynamics; }
    std::uint64_t stepCount() const { return m_steps; }
    double bulletSeconds() const { return m_bulletSeconds; }
    std::size_t bodyCount() const { return m_bodies.size(); }
    std::size_t colliderCount() const { return m_colliders.size(); }
    std::size_t overlapCount() const { return m_previous.size(); }
    float stepSeconds() const { return m_stepSeconds; }

private:
    // Colliders (ColliderSync.cpp).
    void resolveColliders();
    void resolve(ColliderEntry& e);
    void detach(ColliderEntry& e);
    void attachStatic(ColliderEntry& e);
    void attachToBody(ColliderEntry& e, BodyEntry& owner);
    void rebuildCompound(BodyEntry& e);
    void pushStaticPoses();

    // Bodies (BodySync.cpp).
    void pushBodyPoses();
    void applyPendingForces(BodyEntry& e, float seconds);
    void pullBodyPoses();

    // Contacts (ContactEvents.cpp).
    void collectPairs(std::vector<Pair>& out) const;
    void dispatchEvents(const std::vector<Pair>& now);
    void forgetPairsOf(const ColliderEntry* entry);

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;

    std::vector<std::unique_ptr<BodyEntry>> m_bodies;
    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;
    std::vector<StepHook*> m_hooks;
    std::vector<StaticPose> m_statics; ///< every collider with a static Bullet object, in attach order
    std::vector<ColliderEntry*> m_moved;
    std::vector<Pair> m_previous; ///< overlapping and touching pairs after the last step, by key
    std::vector<Pair> m_scratch;
    std::uint32_t m_nextId = 1;
    bool m_unresolved = false; ///< some collider needs resolve()
    engine::Vec3 m_gravity{0, -9.81f, 0};
    std::uint64_t m_steps = 0;
    double m_bulletSeconds = 0;
    float m_stepSeconds = 0.02f;
};

/// A key that changes whenever the object or any ancestor moves, is re-parented, or is scaled.
std::uint64_t chainKey(const engine::GameObject& o);
/// Lengths of the object's world axes: the scale a collider's size is multiplied by.
engine::Vec3 lossyScale(const engine::GameObject& o);
/// A Bullet shape for a description at a scale; mesh triangles go into mesh (null for other shapes).
/// convexOnly turns a mesh into its convex hull (a moving body cannot carry a triangle mesh).
std::unique_ptr<btCollisionShape> buildShape(const ShapeDesc& d, const engine::Vec3& scale, bool convexOnly,
                                             std::unique_ptr<MeshData>& mesh);

} // namespace physics::detail
