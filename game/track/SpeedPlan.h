#pragma once
// How fast to drive where: a driver's braking and acceleration applied to the route's speed limits. The
// level checks use it to time the stretches between checkpoints and to see that each jump can be reached;
// the autopilot drives by it.
#include <cstddef>
#include <vector>

#include "game/track/LevelRoute.h"

namespace game {

/// m/s² a driver brakes at when planning: well within what any car of the game can do.
inline constexpr float kPlanBraking = 5.5f;

/// m/s² a modest car gains at a speed (km/h) on the flat; faster cars only do better.
float planAcceleration(float speedKmh);

/// Fills each point's planned speed: its own limit, lowered wherever braking at kPlanBraking would not
/// bring the car down in time for a lower limit further on. The last point's limit is met exactly.
void planSpeeds(LevelRoute& route);

/// What a car starting at rest at point `from` reaches on the way to point `to` (inclusive), accelerating
/// by planAcceleration (less uphill, more downhill) and never above the plan. reached[i - from] is the
/// speed at point i (km/h); returns the seconds the stretch takes.
float driveFromRest(const LevelRoute& route, std::size_t from, std::size_t to, std::vector<float>* reached = nullptr);

} // namespace game
