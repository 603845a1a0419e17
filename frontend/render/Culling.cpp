#include "frontend/render/Culling.h"

namespace frontend {

Frustum Frustum::fromViewProjection(const engine::Mat4& m) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus one of the others.
    const glm::mat4 t = glm::transpose(m);
    Frustum f;
    for (int axis = 0; axis < 3; ++axis) {
        f.planes[static_cast<size_t>(2 * axis)] = t[3] + t[axis];
        f.planes[static_cast<size_t>(2 * axis + 1)] = t[3] - t[axis];
    }
    for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::intersectsSphere(const engine::Vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

} // namespace frontend
