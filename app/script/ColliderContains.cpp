/*
 * Tests a world point against a collider by bringing the point into the collider's frame and then
 * choosing the test by the collider's concrete type. Only the position and rotation are undone;
 * the scale is applied to the shape instead. Distances therefore stay in world metres, and the
 * same slack fits every shape at any scale.
 */
#include "app/script/ColliderContains.h"

#include <algorithm>

#include "app/script/Values.h"
#include "engine/scene/GameObject.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"

namespace script {

namespace {

using engine::Vec3;

const float kSlack = static_cast<float>(kTolerance);

/// The length each of the object's axes has in the world, as the physics layer scales shapes.
Vec3 axisScale(const engine::GameObject& o) {
    // The first three columns are the object's axes in world space, so their lengths include the
    // scale of its parents.
    const engine::Mat4 m = o.localToWorld();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

bool withinBox(const Vec3& p, const Vec3& lowest, const Vec3& highest) {
    return glm::all(glm::greaterThanEqual(p, lowest - kSlack)) && glm::all(glm::lessThanEqual(p, highest + kSlack));
}

// Finds the closest point on the capsule's inner segment and compares the distance with the
// radius. With radius 0.5, height 2 and scale 1, halfStraight is 0.5; a point 0.9 up the axis is
// 0.4 from the segment's end, so inside. A height below the diameter leaves a sphere.
bool inCapsule(const physics::CapsuleCollider& c, const Vec3& p, const Vec3& s) {
    const int axis = std::clamp(c.direction(), 0, 2);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = c.radius() * across;
    const float halfStraight = std::max(0.0f, c.height() * s[axis] - 2 * radius) / 2;
    Vec3 nearest(0);
    nearest[axis] = std::clamp(p[axis], -halfStraight, halfStraight);
    return glm::length(p - nearest) <= radius + kSlack;
}

/// The wedge of a "ramp" mesh: its floor rises from nothing at -z to the full height at +z.
bool inRamp(const Vec3& p, const Vec3& size) {
    const Vec3 half = size / 2.0f;
    if (!withinBox(p, -half, half)) return false;
    // For size (2, 1, 4) the top at z = 0 is -0.5 + 1 * 2 / 4 = 0, half way up.
    const float top = -half.y + size.y * (p.z + half.z) / size.z;
    return p.y <= top + kSlack;
}

bool inMesh(const physics::MeshCollider& c, const Vec3& p, const Vec3& s) {
    if (c.shape() == "ramp") return inRamp(p, c.size() * s);
    // front() below needs at least one vertex; a mesh without them contains nothing.
    if (c.vertices().empty()) return false;
    Vec3 lowest = c.vertices().front() * s, highest = lowest;
    for (const Vec3& v : c.vertices()) {
        lowest = glm::min(lowest, v * s);
        highest = glm::max(highest, v * s);
    }
    return withinBox(p, lowest, highest);
}

} // namespace

bool colliderContains(const physics::Collider& collider, const Vec3& point) {
    const engine::GameObject& o = collider.gameObject();
    const Vec3 local = glm::inverse(o.rotation()) * (point - o.transformPoint(collider.center()));
    const Vec3 s = axisScale(o);
    if (auto* box = dynamic_cast<const physics::BoxCollider*>(&collider)) {
        const Vec3 half = glm::abs(box->size()) * s / 2.0f;
        return withinBox(local, -half, half);
    }
    if (auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider))
        return glm::length(local) <= sphere->radius() * std::max({s.x, s.y, s.z}) + kSlack;
    if (auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider)) return inCapsule(*capsule, local, s);
    if (auto* mesh = dynamic_cast<const physics::MeshCollider*>(&collider)) return inMesh(*mesh, local, s);
    return false;
}

} // namespace script
