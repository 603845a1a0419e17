// Colliders into Bullet: whose body each belongs to, its shape, and where static ones are.
#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>

#include "engine/scene/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/detail/Convert.h"
#include "physics/detail/Groups.h"
#include "physics/detail/Layers.h"
#include "physics/detail/WorldImpl.h"

namespace physics::detail {

namespace {

// The frame holds position and rotation but no size: scale is built into the shape by
// buildShape().
btTransform colliderFrame(const Collider& c) {
    const engine::GameObject& o = c.gameObject();
    return toBt(o.transformPoint(c.center()), o.rotation());
}

// Signs are dropped because a mirrored object has negative scale, while a radius must stay
// positive.
float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

std::unique_ptr<btCollisionShape> capsule(const ShapeDesc& d, const engine::Vec3& s) {
    const int axis = std::clamp(d.axis, 0, 2);
    // A capsule's cross-section stays round, so the larger scale of the two axes across it sets
    // the radius.
    const float across = axis == 0 ? largest(s.y, s.z) : axis == 1 ? largest(s.x, s.z) : largest(s.x, s.y);
    const float r = d.radius * across;
    // The height includes both round ends, while Bullet wants the straight part between them.
    // Radius 0.5 and height 2 leave 1. With x scaled by 2 on a y capsule the radius becomes 1 and
    // nothing straight is left, so it turns into a sphere.
    const float straight = d.height * std::abs(s[axis]) - 2 * r;
    if (straight <= 0) return std::make_unique<btSphereShape>(r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

/// A solid convex hull whose surface, margin included, lies on the points' own faces: Bullet rounds a hull by
/// its collision margin on every side, so the hull is first shrunk by that much (else a ramp would start
/// with a step at its foot).
std::unique_ptr<btCollisionShape> solidHull(const ShapeDesc& d, const engine::Vec3& s) {
    std::vector<btScalar> points;
    for (const engine::Vec3& v : d.vertices) points.insert(points.end(), {v.x * s.x, v.y * s.y, v.z * s.z});
    auto hull = std::make_unique<btConvexHullShape>();
    btConvexHullComputer inner;
    const btScalar margin = hull->getMargin();
    // The last argument limits the shrinking to half the hull's inner radius, so a hull thinner
    // than the margin does not collapse.
    inner.compute(points.data(), 3 * sizeof(btScalar), static_cast<int>(d.vertices.size()), margin, 0.5f);
    // Bounds are not recomputed per point; one recalcLocalAabb() after the loop does it.
    for (int i = 0; i < inner.vertices.size(); ++i) hull->addPoint(inner.vertices[i], false);
    hull->recalcLocalAabb();
    return hull;
}

std::unique_ptr<btCollisionShape> mesh(const ShapeDesc& d, const engine::Vec3& s, bool convexOnly,
                                       std::unique_ptr<MeshData>& out) {
    if (d.convex && !convexOnly) return solidHull(d, s);
    // Colliders on a body get a hull even when the mesh is not marked convex, because Bullet's
    // triangle mesh shape is meant for geometry that does not move.
    if (convexOnly) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const engine::Vec3& v : d.vertices) hull->addPoint(toBt(v * s), false);
        hull->recalcLocalAabb();
        return hull;
    }
    out = std::make_unique<MeshData>();
    for (const engine::Vec3& v : d.vertices)
        out->vertices.insert(out->vertices.end(), {v.x * s.x, v.y * s.y, v.z * s.z});
    out->indices = d.indices;
    // Bullet keeps pointers into these vectors instead of copying them, so the MeshData must
    // outlive the shape and its vectors must not be resized.
    out->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out->indices.size() / 3), out->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(d.vertices.size()), out->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    return std::make_unique<btBvhTriangleMeshShape>(out->array.get(), true, true);
}

} // namespace

// meshData is filled for a triangle mesh and left empty for the other shapes; the caller must keep
// it as long as the returned shape.
std::unique_ptr<btCollisionShape> buildShape(const ShapeDesc& d, const engine::Vec3& scale, bool convexOnly,
                                             std::unique_ptr<MeshData>& meshData) {
    meshData.reset();
    switch (d.kind) {
    case ShapeDesc::Kind::Box: return std::make_unique<btBoxShape>(toBt(glm::abs(d.halfExtents * scale)));
    case ShapeDesc::Kind::Sphere:
        // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under scale (1, 3,
        // 2) becomes 1.5.
        return std::make_unique<btSphereShape>(d.radius * std::max(largest(scale.x, scale.y), std::abs(scale.z)));
    case ShapeDesc::Kind::Capsule: return capsule(d, scale);
    case ShapeDesc::Kind::Mesh: return mesh(d, scale, convexOnly, meshData);
    }
    return nullptr;
}

void WorldImpl::resolveColliders() {
    m_unresolved = false;
    for (auto& c : m_colliders)
        if (c && !c->resolved) resolve(*c);
}

void WorldImpl::resolve(ColliderEntry& e) {
    // Must run before e.trigger is overwritten, because detach() uses the old value to find the
    // owner's list that holds this entry.
    detach(e);
    e.resolved = true;
    Collider& c = *e.collider;
    e.trigger = c.isTrigger();
    e.layerBits = layerBit(c.layer());
    e.mask = static_cast<std::uint32_t>(c.mask());
    Rigidbody* rb = c.gameObject().getComponentInParent<Rigidbody>();
    // A collider whose Rigidbody is out of the simulation stays out with it and does not become
    // static geometry.
    const bool usable = c.problems().empty() && (!rb || rb->m_entry);
    if (!usable) {
        if (!e.dormant) forgetPairsOf(&e); // leaving the simulation ends overlaps without exits
        e.dormant = true;
        return;
    }
    e.dormant = false;
    ShapeDesc d;
    c.describeShape(d);
    // The scale is remembered so that pushStaticPoses() can tell a resize from a plain move.
    e.scale = lossyScale(c.gameObject());
    e.shape = buildShape(d, e.scale, rb != nullptr, e.mesh);
    if (rb) attachToBody(e, *rb->m_entry);
    else attachStatic(e);
}

// Undoes either kind of attachment and does nothing harmful on an entry that has none. The Bullet
// object and the compound child go first, and the shape they point to is freed last.
void WorldImpl::detach(ColliderEntry& e) {
    // Pose watching belongs to static colliders; those with an owner move with its body.
    if (e.object && !e.owner) {
        forgetMove(e);
        e.collider->gameObject().unwatchPose(e);
    }
    if (e.object) {
        m_dynamics->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    if (BodyEntry* owner = e.owner) {
        auto& list = e.trigger ? owner->triggers : owner->solids;
        list.erase(std::remove(list.begin(), list.end(), &e), list.end());
        // childIndex is still -1 when the solid was listed but the compound has not been rebuilt
        // since.
        if (!e.trigger && e.childIndex >= 0) owner->compound->removeChildShape(e.shape.get());
        // Removing a child can reorder the rest, and colliderOf() needs child i to be solids[i],
        // so a rebuild is due. Triggers are not in the compound and leave it as it is.
        owner->shapeDirty = owner->shapeDirty || !e.trigger;
        e.owner = nullptr;
        e.childIndex = -1;
    }
    // The shape goes before the mesh data it points into.
    e.shape.reset();
    e.mesh.reset();
}

void WorldImpl::attachStatic(ColliderEntry& e) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e.shape.get());
    obj->setWorldTransform(colliderFrame(*e.collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setUserIndex(kKindCollider);
    // colliderOf() reads this pointer to get from a contact back to the entry, so the entry's
    // address must not change while the object is in the world.
    obj->setUserPointer(&e);
    obj->setUserIndex2(0);
    obj->setFriction(e.collider->friction());
    m_dynamics->addCollisionObject(obj.get(), e.trigger ? kGroupTrigger : kGroupStatic,
                                   e.trigger ? kMaskStaticTrigger : kMaskStatic);
    obj->setActivationState(ISLAND_SLEEPING); // static: bounds are refreshed only when it is moved
    e.object = std::move(obj);
    // Gives pushStaticPoses() a repeatable order to sort by; a collider that is built again gets a
    // new, later number.
    e.staticOrder = m_nextStaticOrder++;
    e.collider->gameObject().watchPose(e);
}

void WorldImpl::attachToBody(ColliderEntry& e, BodyEntry& owner) {
    e.owner = &owner;
    // Measured from the body's centre-of-mass frame, so it is valid for the centre of mass in
    // force now.
    e.localToBody = bodyFrame(owner).inverse() * colliderFrame(*e.collider);
    // A solid is just listed here; it enters the compound when rebuildCompound() runs.
    if (!e.trigger) {
        owner.solids.push_back(&e);
        owner.shapeDirty = true;
        return;
    }
    // A trigger needs an object of its own because Bullet switches contact response off per
    // object, not per child of a compound.
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e.shape.get());
    obj->setWorldTransform(owner.body->getWorldTransform() * e.localToBody);
    obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    obj->setUserIndex(kKindCollider);
    obj->setUserPointer(&e);
    obj->setUserIndex2(static_cast<int>(owner.id));
    m_dynamics->addCollisionObject(obj.get(), kGroupTrigger | kGroupBodyTrigger, kMaskBodyTrigger);
    obj->forceActivationState(DISABLE_DEACTIVATION); // it moves with the body every step
    e.object = std::move(obj);
    owner.triggers.push_back(&e);
}

void WorldImpl::rebuildCompound(BodyEntry& b) {
    btCompoundShape& shape = *b.compound;
    while (shape.getNumChildShapes() > 0) shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        shape.addChildShape(b.solids[i]->localToBody, b.solids[i]->shape.get());
        // Child i and solids[i] must stay in step: colliderOf() turns a contact's child index into
        // a collider this way.
        b.solids[i]->childIndex = static_cast<int>(i);
    }
    b.shapeDirty = false;
    // Friction belongs to the whole Bullet body, so the first solid's value stands for all of
    // them.
    b.body->setFriction(b.solids.empty() ? 0.5f : b.solids.front()->collider->friction());
    // The body carries the union of its solids' layers and masks: layer bits 1 and 4 give 5. This
    // is a coarse filter; collectPairs() checks the single colliders again. A body without solids
    // meets every layer.
    std::uint32_t bits = b.solids.empty() ? ~0u : 0u, mask = b.solids.empty() ? ~0u : 0u;
    for (const ColliderEntry* solid : b.solids) {
        bits |= solid->layerBits;
        mask |= solid->mask;
    }
    const bool layersChanged = bits != b.layerBits || mask != b.mask;
    b.layerBits = bits;
    b.mask = mask;
    applyBodySettings(b);                      // inertia follows the new shape
    if (b.inWorld && layersChanged) refile(b); // the broadphase sorts its pairs again by the new layers
    else if (b.inWorld) m_dynamics->updateSingleAabb(b.body.get());
}

void ColliderEntry::poseChanged(engine::GameObject&) { world->staticMoved(*this); }

void WorldImpl::staticMoved(ColliderEntry& e) {
    // Further moves before the next step add nothing: the pose is read when the list is worked
    // off.
    if (e.moved) return;
    e.moved = true;
    e.movedSlot = m_movedStatics.size();
    m_movedStatics.push_back(&e);
}

void WorldImpl::forgetMove(ColliderEntry& e) {
    if (!e.moved) return;
    e.moved = false;
    ColliderEntry* last = m_movedStatics.back();
    // The last entry fills the gap, so removal needs no search: forgetting A in [A, B, C] leaves
    // [C, B] with C in slot 0. The order lost here is restored by the sort in pushStaticPoses().
    m_movedStatics[e.movedSlot] = last;
    last->movedSlot = e.movedSlot;
    m_movedStatics.pop_back();
}

void WorldImpl::pushStaticPoses() {
    if (m_movedStatics.empty()) return;
    // The loop works on a separate list because resolve() may detach and attach entries, which can
    // edit m_movedStatics.
    m_moved.swap(m_movedStatics);
    m_movedStatics.clear();
    // Flags are cleared before any resolve(): forgetMove() then returns early and does not use a
    // slot number that belonged to the swapped list.
    for (ColliderEntry* e : m_moved) e->moved = false;
    // In the order they were attached: Bullet's broadphase tree, and so the order it finds pairs in, depends on
    // the order bounds change, and runs must repeat exactly.
    std::sort(m_moved.begin(), m_moved.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->staticOrder < b->staticOrder; });
    for (ColliderEntry* e : m_moved) {
        const engine::GameObject& o = e->collider->gameObject();
        const engine::Vec3 scaleChange = glm::abs(lossyScale(o) - e->scale);
        // The tolerance keeps rounding in the computed scale from rebuilding the shape on a plain
        // move or turn.
        if (std::max({scaleChange.x, scaleChange.y, scaleChange.z}) > 1e-5f) {
            resolve(*e); // a new size: the collider is built again
            continue;
        }
        e->object->setWorldTransform(colliderFrame(*e->collider));
        // Sleeping static objects do not get their bounds refreshed by the step, so it is done
        // here.
        m_dynamics->updateSingleAabb(e->object.get());
    }
    m_moved.clear();
}

} // namespace physics::detail
