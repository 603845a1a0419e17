#pragma once
// Internal: a collider's geometry in engine terms, which the physics layer turns into a Bullet shape.
#include <vector>

#include "engine/math/Math.h"

namespace physics::detail {

struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    engine::Vec3 halfExtents{0.5f};     ///< box (m)
    float radius = 0.5f;                ///< sphere and capsule (m)
    float height = 2.0f;                ///< capsule, end to end including both caps (m)
    int axis = 1;                       ///< capsule: 0 x, 1 y, 2 z
    std::vector<engine::Vec3> vertices; ///< mesh, in the collider's frame (m)
    std::vector<int> indices;           ///< mesh, three per triangle
    /// mesh: the shape is the convex hull of the vertices (indices unused), one solid, so a body sliding over
    /// a face is not turned aside by contacts with the separate triangles the face is made of.
    bool convex = false;
};

} // namespace physics::detail
