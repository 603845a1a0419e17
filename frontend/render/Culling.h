#pragma once
#include <array>

#include "engine/math/Math.h"

namespace frontend {

/// The six planes of a view volume, each facing inward (a point p is inside when dot(plane.xyz, p) +
/// plane.w >= 0 for all six).
struct Frustum {
    std::array<glm::vec4, 6> planes{};

    /// The volume a view-projection matrix maps into OpenGL's clip cube.
    static Frustum fromViewProjection(const engine::Mat4& viewProjection);
    /// False only when the sphere lies wholly outside (a sphere near a corner may pass: it is drawn).
    bool intersectsSphere(const engine::Vec3& centre, float radius) const;
};

} // namespace frontend
