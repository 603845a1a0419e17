#pragma once
// What a laid-out course must satisfy before it is built, and the route's last touches: the line steered
// round obstacles, the speeds planned, each respawn close enough to the next and each jump reachable.
#include <string>
#include <vector>

#include "game/track/LevelError.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackTurtle.h"

namespace game {

/// s of driving a fall may cost at most: from one respawn point to the next (or to the finish bay).
inline constexpr float kMaxRespawnGap = 30;

/// Numbers the route's distances from its first point.
void measureRoute(LevelRoute& route);
/// Moves the route's line sideways round each obstacle, to the side with more room; an obstacle that
/// leaves no lane for a car is an error.
void steerAround(LevelRoute& route, const std::vector<Obstacle>& obstacles, const std::string& file,
                 LevelErrors& errors);
/// Lowers the speed where the track bends down over a crest to what keeps a car on its wheels there.
void capCrests(LevelRoute& route);
/// From each respawn point a car at rest must reach every jump before the next respawn point at the jump's
/// speed, and the next respawn point within kMaxRespawnGap seconds. Needs planned speeds.
void checkRespawns(const LevelRoute& route, const std::string& file, const std::vector<std::string>& words,
                   LevelErrors& errors);
/// Each speed mark (a side jump) must be reached at the speed it needs: the planned speed at its nearest
/// route point at least the mark's.
void checkSpeedMarks(const LevelRoute& route, const std::vector<SpeedMark>& marks, const std::string& file,
                     LevelErrors& errors);
/// The course must not run into itself: no two stretches far apart along the route share the same place.
void checkCrossings(const LevelRoute& route, const std::string& file, const std::vector<std::string>& words,
                    LevelErrors& errors);

} // namespace game
