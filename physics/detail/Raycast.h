#pragma once
// Internal: rays through the Bullet world with an exact test against boxes. Bullet's own ray against a
// convex shape is an iterative cast that, on a large box such as a ground slab, lands centimetres off or
// misses a few rays in a hundred: a wheel standing on it would lose the road in random steps.
#include <btBulletCollisionCommon.h>

namespace physics::detail {

struct RayQuery {
    btVector3 from{0, 0, 0};
    btVector3 to{0, 0, 0};
    bool hitTriggers = false; ///< false: pass through every trigger
    int ignoreOwner = 0;      ///< pass through the objects of this body (its user index 2); 0: none
};

struct RayHit {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;   ///< the compound child met, for a body's shape
    btScalar fraction = 1; ///< along from → to
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
};

/// The nearest surface along the ray; false when nothing is met. A ray that starts inside a box does not
/// meet that box.
bool castRay(btCollisionWorld& world, const RayQuery& query, RayHit& hit);

} // namespace physics::detail
