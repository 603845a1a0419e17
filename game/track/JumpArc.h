#pragma once
// The flight over a gap: where a car that leaves the lip at a speed comes down on the landing, and the
// speeds between which it lands on it.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace game {

/// A jump seen from the side: x along the course from the lip (m), y heights.
struct JumpSide {
    float lipY = 0;                    ///< height of the lip (m)
    float angle = 0;                   ///< take-off angle (rad, positive upward)
    float gap = 0;                     ///< m from the lip to the landing's near edge
    std::vector<engine::Vec2> landing; ///< the landing's surface, (x, y) by rising x, from x = gap
};

/// x where the arc taken at speedKmh meets the landing; a negative value when it falls short (into the gap
/// or against the landing's near face), a value past the landing's end when it overshoots.
float touchdown(const JumpSide& jump, float speedKmh);
/// The arc's height at x for a take-off at speedKmh (m).
float arcHeight(const JumpSide& jump, float speedKmh, float x);

struct JumpSpeeds {
    float minSpeed = 0, speed = 0, maxSpeed = 0; ///< km/h
    float touchdownAt = 0;                       ///< x where the car comes down at `speed` (m)
};

/// km/h: the fastest a jump may ask for (cars are tuned to reach it on a run-up).
inline constexpr float kFastestJump = 160;
/// km/h: the narrowest window of take-off speeds a jump may leave.
inline constexpr float kJumpWindow = 6;

/// The speeds for a jump, or the reason it cannot be made: it needs more than kFastestJump, or its landing
/// leaves a window narrower than kJumpWindow.
bool solveJump(const JumpSide& jump, JumpSpeeds& out, std::string* why);

} // namespace game
