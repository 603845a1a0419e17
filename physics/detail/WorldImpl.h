#pragma once
// Internal: the Bullet side of the physics world. Included only by the physics layer's own .cpp files.
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Contact.h"
#include "engine/scene/GameObject.h"
#include "physics/detail/ShapeDesc.h"
#include "physics/detail/StepHook.h"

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
/// A static one watches its object's pose, so only colliders that moved are looked at before a step.
struct ColliderEntry final : engine::PoseWatcher {
    WorldImpl* world = nullptr;
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    std::size_t slot = 0;          ///< index in the world's list of colliders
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
    int childIndex = -1;           ///< solid collider of a body: its index in the body's compound
    engine::Vec3 scale{1};         ///< world scale of the collider's object when its shape was built
    std::uint64_t staticOrder = 0; ///< static colliders: when attached, the order their moves are pushed in
    bool moved = false;            ///< static: its object moved since the last step (listed in movedSlot)
    std::size_t movedSlot = 0;

    void poseChanged(engine::GameObject& object) override;
};

/// One simulated Rigidbody: a Bullet body whose compound shape holds the solid colliders it owns. It
/// watches its object's pose: a kinematic or fully frozen body follows the object when that moves.
struct BodyEntry final : engine::PoseWatcher {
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
    bool poseMoved = false;           ///< the object's world pose changed since the body last took it

    void poseChanged(engine::GameObject&) override { poseMoved = true; }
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
    /// The body has taken its object's pose as it now is: moves from here on are new.
    void poseTaken(BodyEntry& e);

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
    /// Real seconds in Bullet since timing was switched on; the clock is read only while it is on.
    double bulletSeconds() const { return m_bulletSeconds; }
    void setTiming(bool on) { m_timing = on; }
    std::size_t bodyCount() const { return m_bodies.size(); }
    std::size_t colliderCount() const { return m_colliders.size() - m_removedColliders; }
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
    friend struct ColliderEntry;
    void staticMoved(ColliderEntry& e);
    void forgetMove(ColliderEntry& e);
    /// Closes the gaps removed colliders left in m_colliders, keeping the others' order.
    void compactColliders();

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
    /// In the order they were added (null where one was removed): the order they are resolved in.
    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;
    std::size_t m_removedColliders = 0;
    std::vector<StepHook*> m_hooks;
    std::vector<ColliderEntry*> m_movedStatics; ///< static colliders whose objects moved since the last step
    std::vector<ColliderEntry*> m_moved;
    std::uint64_t m_nextStaticOrder = 1;
    std::vector<Pair> m_previous; ///< overlapping and touching pairs after the last step, by key
    std::vector<Pair> m_scratch;
    std::uint32_t m_nextId = 1;
    bool m_unresolved = false; ///< some collider needs resolve()
    engine::Vec3 m_gravity{0, -9.81f, 0};
    std::uint64_t m_steps = 0;
    double m_bulletSeconds = 0;
    bool m_timing = false;
    float m_stepSeconds = 0.02f;
};

/// Lengths of the object's world axes: the scale a collider's size is multiplied by.
engine::Vec3 lossyScale(const engine::GameObject& o);
/// A Bullet shape for a description at a scale; mesh triangles go into mesh (null for other shapes).
/// convexOnly turns a mesh into its convex hull (a moving body cannot carry a triangle mesh).
std::unique_ptr<btCollisionShape> buildShape(const ShapeDesc& d, const engine::Vec3& scale, bool convexOnly,
                                             std::unique_ptr<MeshData>& mesh);

} // namespace physics::detail
