#pragma once
// The parts of a course that follow from the rest once it is laid: coins on the driving line, supports
// under the track, the box around it and the fail zone below.
#include <vector>

#include "game/track/LevelLayout.h"
#include "game/track/TrackTurtle.h"

namespace game {

/// Strings each run's coins evenly along the route points of its line, a metre above them.
void placeCoins(LevelLayout& layout, const std::vector<CoinRun>& runs);
/// Supports under the track every so often, down past the deepest ground (the look decides whether).
void placeSupports(LevelLayout& layout);
/// The box around the solid parts, and the fail zone that spans it from below.
void placeFailZone(LevelLayout& layout);

} // namespace game
