/*
 * Converts between Euler angles, axis and angle, look directions and quaternions, and blends and
 * compares rotations. Nothing is stored between calls. The two Euler functions must keep the same
 * factor order, Y * X * Z, or one stops undoing the other.
 */
#include "engine/math/Math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat quatFromEulerDegrees(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

static float wrapDegrees(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, so values this close to a full
    // turn become 0.
    if (w >= 360.0f - 1e-4f) w = 0;
    return w;
}

Vec3 eulerDegreesFromQuat(const Quat& q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

Quat quatAngleAxis(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat quatLookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // Looking along +Y with up also +Y gives a zero cross product; kForward then stands in, as kUp
    // would be parallel too.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: the local axes in world space
    return glm::normalize(glm::quat_cast(m));
}

Quat slerpClamped(const Quat& a, const Quat& b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

float angleBetween(const Quat& a, const Quat& b) {
    // Rounding can push the dot product just over 1, where acos gives NaN. The abs makes q and -q,
    // the same rotation, 0 degrees apart.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

} // namespace engine
