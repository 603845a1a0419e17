/*
 * Keeps a Bullet world in step with the engine's scene. Changes to colliders and body shapes are
 * largely recorded as stale, and flush, called by both step and raycast, settles colliders,
 * rebuilds compounds and then syncs the hooks. A step pushes scene poses into Bullet, lets the
 * hooks act, advances once, pulls the poses back and sends contact events last. Bullet objects
 * carry their entry in the user pointer, its kind in the user index and the owning body's id in
 * the second index, which the pair filter and the rays read back.
 */
#include "physics/detail/WorldImpl.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/GameObject.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/detail/Convert.h"
#include "physics/detail/Groups.h"
#include "physics/detail/Layers.h"
#include "physics/detail/Raycast.h"

namespace physics::detail {

namespace {

/// The layers a Bullet object stands for: one collider's, or a body's solids together.
void layersOf(const btCollisionObject& o, std::uint32_t& bits, std::uint32_t& mask) {
    // An object of neither kind keeps every bit set, so its own layer and mask exclude nothing.
    bits = mask = ~0u;
    if (o.getUserIndex() == kKindCollider) {
        const auto* e = static_cast<const ColliderEntry*>(o.getUserPointer());
        bits = e->layerBits;
        mask = e->mask;
    } else if (o.getUserIndex() == kKindBody) {
        const auto* b = static_cast<const BodyEntry*>(o.getUserPointer());
        bits = b->layerBits;
        mask = b->mask;
    }
}

/// Broadphase filter: the group and mask rules, the colliders' layers, and no pairs inside one body (a
/// car's sensors and chassis).
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int owner0 = o0->getUserIndex2(), owner1 = o1->getUserIndex2();
        // Owner 0 means no body, so two objects with owner 0 must not be taken for parts of the
        // same one.
        if (owner0 != 0 && owner0 == owner1) return false;
        std::uint32_t bits0, mask0, bits1, mask1;
        layersOf(*o0, bits0, mask0);
        layersOf(*o1, bits1, mask1);
        return layersMeet(bits0, mask0, bits1, mask1);
    }
};

/// Bullet's pools of contact manifolds and collision algorithms start at 4,096 each, about 4 MB written
/// through up front. A level keeps a few dozen pairs in contact (the car, its wheels' surroundings, the
/// pieces it knocks over); past the pools Bullet allocates one by one, so smaller pools only cost memory
/// that is never used.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

// The dynamics world holds plain pointers to the dispatcher, broadphase, solver and configuration,
// so they must be built before it and outlive it.
WorldImpl::WorldImpl()
    : m_config(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_config.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()), m_filter(std::make_unique<PairFilter>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_dynamics(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                           m_config.get())) {
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_dynamics->setGravity(toBt(m_gravity));
    // Static colliders sleep and are moved by hand, so only moving things have their bounds refreshed.
    m_dynamics->setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
    // Hooks go first, while the bodies still exist: a vehicle holds pointers into its chassis body
    // and has to drop them before that body is freed.
    for (StepHook* hook : m_hooks) hook->worldGone();
    for (auto& b : m_bodies) {
        Rigidbody& rb = *b->rigidbody;
        rb.gameObject().unwatchPose(*b);
        // Velocities go back to the component so they outlast this world; addBody reads them from
        // there when the component is registered again.
        rb.m_velocity = toVec(b->body->getLinearVelocity());
        rb.m_angularVelocity = toVec(b->body->getAngularVelocity());
        rb.m_entry = nullptr;
        rb.m_physics = nullptr;
    }
    for (auto& c : m_colliders) {
        if (!c) continue;
        // Only a collider with its own Bullet object and no owner has a pose watch to undo here.
        if (c->object && !c->owner) c->collider->gameObject().unwatchPose(*c);
        c->collider->m_entry = nullptr;
        c->collider->m_physics = nullptr;
    }
    // Bullet's world must let go of every object before the objects are freed.
    auto& objects = m_dynamics->getCollisionObjectArray();
    while (objects.size() > 0) m_dynamics->removeCollisionObject(objects[objects.size() - 1]);
}

// --- registration --------------------------------------------------------------------------------------

BodyEntry* WorldImpl::addBody(Rigidbody& rb) {
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rb;
    entry->id = m_nextId++;
    entry->compound = std::make_unique<btCompoundShape>(true, 0);
    // No motion state is given, so Bullet does not move poses in or out by itself; step does it
    // with pushBodyPoses and pullBodyPoses.
    btRigidBody::btRigidBodyConstructionInfo info(rb.usableMass(), nullptr, entry->compound.get());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserIndex(kKindBody);
    entry->body->setUserPointer(entry.get());
    entry->body->setUserIndex2(static_cast<int>(entry->id));
    BodyEntry* e = entry.get();
    m_bodies.push_back(std::move(entry));
    const btTransform frame = bodyFrame(*e);
    e->body->setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between this frame and the world
    // transform, so leaving it at the construction pose would look like a sudden jump.
    e->body->setInterpolationWorldTransform(frame);
    refile(*e);
    // Multiplying by the factors makes an axis whose factor is 0 start at rest.
    e->body->setLinearVelocity(toBt(rb.m_velocity) * e->body->getLinearFactor());
    e->body->setAngularVelocity(toBt(rb.m_angularVelocity) * e->body->getAngularFactor());
    rb.gameObject().watchPose(*e);
    poseTaken(*e);
    // Colliders below the body's object may belong to it now.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
        if (c->m_entry) colliderChanged(c->m_entry);
    return e;
}

void WorldImpl::removeBody(BodyEntry* entry) {
    // Hooks must let go before anything is taken apart, as they may hold the entry and its
    // btRigidBody by plain pointer.
    for (StepHook* hook : m_hooks) hook->bodyRemoved(*entry);
    for (ColliderEntry* c : entry->solids) {
        c->owner = nullptr;
        c->childIndex = -1;
        colliderChanged(c);
    }
    for (ColliderEntry* c : entry->triggers) {
        // A body's triggers have Bullet objects of their own, which must leave the world before
        // reset frees them. The collider entries live on without an owner and are marked for
        // placing again.
        m_dynamics->removeCollisionObject(c->object.get());
        c->object.reset();
        c->owner = nullptr;
        colliderChanged(c);
    }
    for (Collider* c : entry->rigidbody->gameObject().getComponentsInChildren<Collider>(true))
        if (c->m_entry) colliderChanged(c->m_entry);
    if (entry->inWorld) m_dynamics->removeRigidBody(entry->body.get());
    entry->rigidbody->gameObject().unwatchPose(*entry);
    // Erasing destroys the entry, so this comes last and the caller's pointer is dead afterwards.
    auto it = std::find_if(m_bodies.begin(), m_bodies.end(), [&](auto& b) { return b.get() == entry; });
    if (it != m_bodies.end()) m_bodies.erase(it);
}

ColliderEntry* WorldImpl::addCollider(Collider& c) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->world = this;
    entry->collider = &c;
    entry->id = m_nextId++;
    // The slot is the index the entry is about to take; removeCollider relies on it to find the
    // entry without a search. No Bullet object is made here, since m_unresolved leaves that to the
    // next flush.
    entry->slot = m_colliders.size();
    m_colliders.push_back(std::move(entry));
    m_unresolved = true;
    return m_colliders.back().get();
}

void WorldImpl::removeCollider(ColliderEntry* entry) {
    detach(*entry);
    forgetPairsOf(entry);
    // A gap now and one pass over the list later: a scene of many colliders leaves in time in step with its size.
    if (entry->slot >= m_colliders.size() || m_colliders[entry->slot].get() != entry) return;
    m_colliders[entry->slot].reset();
    ++m_removedColliders;
    // Both limits must be passed, and size() counts the gaps. Of 100 slots, 65 gaps are enough (65
    // > 64 and 130 > 100); of 200 slots it takes 101. Until then, loops over m_colliders must skip
    // null entries.
    if (m_removedColliders > 64 && 2 * m_removedColliders > m_colliders.size()) compactColliders();
}

void WorldImpl::compactColliders() {
    std::size_t out = 0;
    for (auto& c : m_colliders) {
        if (!c) continue;
        // The slot is written before the move, which may leave c null. Entries keep their
        // addresses, so pointers to them stay valid and only slots change.
        c->slot = out;
        m_colliders[out++] = std::move(c);
    }
    m_colliders.resize(out);
    m_removedColliders = 0;
}

void WorldImpl::bodyShapeChanged(BodyEntry* entry) {
    for (ColliderEntry* c : entry->solids) colliderChanged(c);
    for (ColliderEntry* c : entry->triggers) colliderChanged(c);
    // The compound is rebuilt at the next flush, so several changes in a row cost one rebuild.
    entry->shapeDirty = true;
}

void WorldImpl::removeHook(StepHook* hook) {
    m_hooks.erase(std::remove(m_hooks.begin(), m_hooks.end(), hook), m_hooks.end());
}

BodyEntry* WorldImpl::bodyOf(const Rigidbody& rb) const { return rb.m_entry; }

// --- the step --------------------------------------------------------------------------------------------

void WorldImpl::flush() {
    // The order matters: placing colliders can change which body they belong to, compounds are
    // built from the outcome, and hooks must see finished bodies.
    if (m_unresolved) resolveColliders();
    for (auto& b : m_bodies)
        if (b->shapeDirty) rebuildCompound(*b);
    for (StepHook* hook : m_hooks) hook->sync(*this);
}

void WorldImpl::step(float seconds) {
    if (seconds <= 0) return;
    if (seconds != m_stepSeconds) {
        m_stepSeconds = seconds; // drag is converted for one step length
        for (auto& b : m_bodies) applyBodySettings(*b);
    }
    flush();
    pushBodyPoses();
    pushStaticPoses();
    // The measured span takes in the hooks' beforeStep, so wheel rays and springs count towards
    // m_bulletSeconds. With timing off the clock is not read.
    const auto bulletStart = m_timing ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    for (StepHook* hook : m_hooks) hook->beforeStep(seconds);
    // A fixed step equal to the elapsed time, with at most one substep, makes Bullet advance
    // exactly once by the same seconds the hooks were given.
    m_dynamics->stepSimulation(seconds, 1, seconds);
    if (m_timing)
        m_bulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();
    ++m_steps;
    pullBodyPoses();
    // By index: a hook's callback may add hooks (a car built from inside it).
    for (std::size_t i = 0; i < m_hooks.size(); ++i) m_hooks[i]->afterStep();
    collectPairs(m_scratch);
    dispatchEvents(m_scratch);
}

void WorldImpl::setGravity(const engine::Vec3& g) {
    m_gravity = g;
    m_dynamics->setGravity(toBt(g)); // bodies that ignore gravity keep their own zero
}

bool WorldImpl::raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance, RaycastHit* hit,
                        bool hitTriggers) {
    const float len = glm::length(direction);
    // The direction need not be of unit length, but it must have one to divide by. On a false
    // return the caller's hit is left untouched.
    if (len < 1e-9f || maxDistance <= 0) return false;
    flush();
    RayQuery q;
    q.from = toBt(origin);
    q.to = toBt(origin + direction / len * maxDistance);
    q.hitTriggers = hitTriggers;
    RayHit found;
    if (!castRay(*m_dynamics, q, found)) return false;
    if (!hit) return true;
    hit->point = toVec(found.point);
    hit->normal = toVec(found.normal);
    // The segment is exactly maxDistance long, so a fraction of 0.25 with 40 m gives 10 m.
    hit->distance = found.fraction * maxDistance;
    ColliderEntry* c = nullptr;
    if (found.object->getUserIndex() == kKindCollider) {
        c = static_cast<ColliderEntry*>(found.object->getUserPointer());
    } else if (found.object->getUserIndex() == kKindBody) {
        const auto* b = static_cast<const BodyEntry*>(found.object->getUserPointer());
        const auto child = static_cast<std::size_t>(found.childIndex);
        // This lookup needs the compound's children to be in the same order as solids. If the
        // index does not fit, the ray still reports a hit, with null collider, object and body.
        if (found.childIndex >= 0 && child < b->solids.size()) c = b->solids[child];
    }
    hit->collider = c ? c->collider : nullptr;
    hit->object = c ? &c->collider->gameObject() : nullptr;
    hit->body = c && c->owner ? c->owner->rigidbody : nullptr;
    return true;
}

// --- helpers ---------------------------------------------------------------------------------------------

engine::Vec3 lossyScale(const engine::GameObject& o) {
    // The first three columns are the object's axes in world space, so their lengths are the
    // scales. Signs are lost: an unrotated scale of (2, 1, -3) gives (2, 1, 3).
    const engine::Mat4 m = o.localToWorld();
    return {glm::length(engine::Vec3(m[0])), glm::length(engine::Vec3(m[1])), glm::length(engine::Vec3(m[2]))};
}

} // namespace physics::detail
