#pragma once
#include "engine/math/Math.h"

namespace physics {
class Collider;
}

namespace script {

/// Whether a world point lies within a collider as the physics layer builds it: its shape at the collider's
/// centre, turned with its object and scaled by the object's scale along each axis. Exact for a box, a
/// sphere, a capsule and a ramp; a mesh counts the box around its vertices (in the collider's frame). A point
/// within 1e-4 m of the surface counts as inside.
bool colliderContains(const physics::Collider& collider, const engine::Vec3& point);

} // namespace script
