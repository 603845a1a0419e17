#pragma once
// Internal: the broadphase groups and masks. A pair is tested only when each side's group is in the other's
// mask, which gives the game-engine rules: static and kinematic things never meet each other, a trigger
// without a body meets only bodies and body triggers, and a body's own triggers meet everything.
#include <btBulletCollisionCommon.h>

namespace physics::detail {

constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
/// Added to kGroupTrigger on the triggers that belong to a body.
constexpr int kGroupBodyTrigger = btBroadphaseProxy::CharacterFilter;

constexpr int kMaskDynamic = btBroadphaseProxy::AllFilter;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
constexpr int kMaskStaticTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
constexpr int kMaskBodyTrigger = kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupTrigger;

/// Rays that stand for solid things (wheels, line-of-sight): they pass through every trigger.
constexpr int kRayGroup = kGroupDynamic;
constexpr int kRayMaskSolid = btBroadphaseProxy::AllFilter & ~kGroupTrigger;

/// What a Bullet collision object stands for, kept in its user index.
enum ObjectKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

} // namespace physics::detail
