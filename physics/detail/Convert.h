/*
 * Copies vectors, quaternions and transforms component by component, with no change of axes or
 * units.
 */
#pragma once
// Internal: conversions between the engine's glm types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"

namespace physics::detail {

inline btVector3 toBt(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const engine::Vec3& p, const engine::Quat& q) { return btTransform(toBt(q), toBt(p)); }
inline engine::Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// engine::Quat takes w first here while btQuaternion takes it last, so the arguments cannot simply
// follow x, y, z, w.
inline engine::Quat toQuat(const btQuaternion& q) { return engine::Quat(q.w(), q.x(), q.y(), q.z()); }

} // namespace physics::detail
