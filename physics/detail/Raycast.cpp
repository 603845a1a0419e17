/*
 * Finds the nearest hit on a segment in two stages: the broadphase names objects whose bounds the
 * ray crosses, then each one's shapes are tested, boxes by a slab test and other shapes by
 * Bullet's single-object ray. castRay clears the result and shares it with a Collector, which
 * filters each candidate before its shapes are cast. A nearer hit overwrites a farther one, so the
 * broadphase may report objects in whatever order it likes.
 */
#include "physics/detail/Raycast.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <cmath>

#include "physics/detail/Groups.h"

namespace physics::detail {

namespace {

/// Slab test of the segment from + t·delta (t in 0..1) against a box centred on `frame`'s origin.
bool rayBox(const btTransform& frame, const btVector3& halfExtents, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    const btVector3 p = frame.invXform(from);
    // A direction is only rotated, never translated. It keeps its full length, so the t values
    // below are fractions of the segment.
    const btVector3 d = frame.getBasis().transpose() * (to - from);
    btScalar tMin = 0, tMax = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces the division below would blow up: outside the slab is a
        // miss, inside it puts no limit on t.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (std::abs(p[i]) > halfExtents[i]) return false;
            continue;
        }
        // With half extent 0.5, p = 2 and d = -4, t1 = 0.625 and t2 = 0.375; the swap makes 0.375
        // the entry and the normal +1 on this axis.
        btScalar t1 = (-halfExtents[i] - p[i]) / d[i], t2 = (halfExtents[i] - p[i]) / d[i];
        btScalar s = -1; // the face met first: -h when moving up the axis
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            side = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // tMin begins at 0 and must be exceeded, so a start exactly on a face and heading inwards
    // finds no entry either.
    if (axis < 0) return false; // starts inside
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = tMin;
    normal = frame.getBasis() * local;
    return true;
}

/// One shape at a world frame; updates hit when nearer than it.
void castShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& frame, int child,
               const RayQuery& q, RayHit& hit) {
    btScalar fraction = 1;
    btVector3 normal;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto* box = static_cast<const btBoxShape*>(shape);
        if (!rayBox(frame, box->getHalfExtentsWithMargin(), q.from, q.to, fraction, normal)) return;
    } else {
        btCollisionWorld::ClosestRayResultCallback one(q.from, q.to);
        // Starting from the best fraction so far lets Bullet drop farther surfaces early.
        one.m_closestHitFraction = hit.fraction;
        one.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), q.from),
                                        btTransform(btQuaternion::getIdentity(), q.to),
                                        const_cast<btCollisionObject*>(obj), shape, frame, one);
        if (!one.hasHit()) return;
        fraction = one.m_closestHitFraction;
        normal = one.m_hitNormalWorld;
    }
    // rayBox knows nothing of earlier hits, so the comparison is needed here. It is strict: on a
    // tie the first hit stays, and a surface exactly at the ray's end (fraction 1) does not count.
    if (fraction >= hit.fraction) return;
    hit.object = obj;
    hit.childIndex = child;
    hit.fraction = fraction;
    hit.normal = normal.normalized();
    hit.point = q.from.lerp(q.to, fraction);
}

void castObject(const btCollisionObject* obj, const RayQuery& q, RayHit& hit) {
    const btCollisionShape* shape = obj->getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        castShape(obj, shape, obj->getWorldTransform(), -1, q, hit);
        return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Child transforms are relative to the compound. The index i is kept in the hit so that the
    // caller can find which collider was met.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        castShape(obj, compound->getChildShape(i), obj->getWorldTransform() * compound->getChildTransform(i), i, q,
                  hit);
}

class Collector : public btBroadphaseRayCallback {
public:
    Collector(const RayQuery& q, RayHit& hit) : m_query(q), m_hit(hit) {
        const btVector3 dir = (q.to - q.from).normalized();
        for (int i = 0; i < 3; ++i) {
            // The broadphase multiplies by these inverses in its bounds test; the large value
            // stands in for a division by zero on an axis the ray does not move along.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(q.to - q.from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const int mask = m_query.hitTriggers ? int(btBroadphaseProxy::AllFilter) : kRayMaskSolid;
        if (!(proxy->m_collisionFilterGroup & mask) || !(kRayGroup & proxy->m_collisionFilterMask)) return true;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Catches triggers by their no-response flag as well as by the group tested above.
        if (!m_query.hitTriggers && !obj->hasContactResponse()) return true;
        if (m_query.ignoreOwner != 0 && obj->getUserIndex2() == m_query.ignoreOwner) return true;
        castObject(obj, m_query, m_hit);
        return true;
    }

private:
    const RayQuery& m_query;
    RayHit& m_hit;
};

} // namespace

bool castRay(btCollisionWorld& world, const RayQuery& query, RayHit& hit) {
    hit = RayHit{};
    // Segments shorter than 1e-9 cannot be normalized for the Collector. The hit is already reset,
    // so the caller sees a clean miss.
    if ((query.to - query.from).length2() < btScalar(1e-18)) return false;
    Collector collector(query, hit);
    world.getBroadphase()->rayTest(query.from, query.to, collector);
    return hit.object != nullptr;
}

} // namespace physics::detail
