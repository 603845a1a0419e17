#pragma once
// Vector and rotation types of the engine. World axes: +X right, +Y up, +Z forward; a positive rotation
// about +Y turns +Z toward +X (a right turn), a positive rotation about +X pitches +Z down.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour, each channel 0..1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Colour&) const = default;
};

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y (roll, pitch, yaw).
Quat quatFromEulerDegrees(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of quatFromEulerDegrees.
Vec3 eulerDegreesFromQuat(const Quat& q);
/// Rotation of angle degrees about axis (need not be unit length; a zero axis gives identity).
Quat quatAngleAxis(float degrees, const Vec3& axis);
/// Rotation that looks along forward with the given up (falls back to another up when they are parallel).
Quat quatLookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Spherical interpolation along the shorter arc, t clamped to 0..1.
Quat slerpClamped(const Quat& a, const Quat& b, float t);
/// Angle between two rotations in degrees.
float angleBetween(const Quat& a, const Quat& b);

} // namespace engine
