#include "game/track/JumpArc.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kDragPerMetre = 3.3e-4f; ///< air drag per unit mass of a car (1/m): 0.4 N/(m/s)² on 1200 kg
constexpr float kStep = 0.004f;          ///< s of flight per integration step
constexpr float kClearing = 2.5f;        ///< m past the edge the car must come down: its rear wheels clear it
constexpr float kRunOut = 6;             ///< m of landing to keep after touching down
constexpr float kSlowest = 10, kFastest = 220;

float surfaceAt(const JumpSide& jump, float x) {
    const auto& l = jump.landing;
    if (x <= l.front().x) return l.front().y;
    for (std::size_t i = 1; i < l.size(); ++i)
        if (x <= l[i].x) return glm::mix(l[i - 1].y, l[i].y, (x - l[i - 1].x) / std::max(l[i].x - l[i - 1].x, 1e-6f));
    return l.back().y;
}

/// Flies the arc, calling visit(x, y) at each step until it returns false or the arc ends far below.
void fly(const JumpSide& jump, float speedKmh, const std::function<bool(float, float)>& visit) {
    const float v = speedKmh / 3.6f;
    float x = 0, y = jump.lipY, vx = v * std::cos(jump.angle), vy = v * std::sin(jump.angle);
    const float floor = jump.lipY - 400;
    while (y > floor && visit(x, y)) {
        const float speed = std::sqrt(vx * vx + vy * vy);
        vx -= kDragPerMetre * speed * vx * kStep;
        vy -= (kGravity + kDragPerMetre * speed * vy) * kStep;
        x += vx * kStep;
        y += vy * kStep;
    }
}

/// The lowest speed in [lo, hi] at which test holds, for a test that holds from some speed on.
float lowestWhere(float lo, float hi, const std::function<bool(float)>& test) {
    for (int i = 0; i < 20; ++i) { // (220 - 10) / 2^20: a thousandth of a km/h
        const float mid = 0.5f * (lo + hi);
        (test(mid) ? hi : lo) = mid;
    }
    return hi;
}

} // namespace

float touchdown(const JumpSide& jump, float speedKmh) {
    if (jump.landing.empty()) return -1;
    float result = -1;
    bool overEdge = false; // the arc has passed the landing's near edge above it
    const float end = jump.landing.back().x;
    fly(jump, speedKmh, [&](float x, float y) {
        if (x < jump.gap) return true;
        if (x > end + 50) {
            result = x;
            return false;
        }
        if (y > surfaceAt(jump, x)) return overEdge = true;
        result = overEdge ? x : -1; // below the edge at once: it came down against the near face
        return false;
    });
    return result;
}

float arcHeight(const JumpSide& jump, float speedKmh, float x) {
    float height = jump.lipY;
    fly(jump, speedKmh, [&](float ax, float ay) {
        height = ay;
        return ax < x;
    });
    return height;
}

bool solveJump(const JumpSide& jump, JumpSpeeds& out, std::string* why) {
    if (jump.landing.empty()) return false;
    const float end = jump.landing.back().x;
    const float nearest = jump.gap + kClearing;
    const float farthest = std::max(nearest, end - kRunOut);
    auto lands = [&](float v) { return touchdown(jump, v) >= nearest; };
    if (!lands(kFastest)) {
        if (why) *why = "the landing is out of reach at any speed";
        return false;
    }
    out.minSpeed = lowestWhere(kSlowest, kFastest, lands);
    out.maxSpeed = lowestWhere(out.minSpeed, kFastest, [&](float v) { return touchdown(jump, v) > farthest; });
    const float aim = jump.gap + std::clamp(0.25f * (end - jump.gap), 4.0f, 12.0f);
    out.speed = lowestWhere(out.minSpeed, out.maxSpeed, [&](float v) { return touchdown(jump, v) >= aim; });
    out.speed = std::clamp(out.speed, out.minSpeed + kJumpWindow / 2, out.maxSpeed - kJumpWindow / 2);
    out.touchdownAt = touchdown(jump, out.speed);
    const auto shown = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    if (out.minSpeed > kFastestJump) {
        if (why) *why = "needs " + shown(out.minSpeed) + " km/h to clear, more than " + shown(kFastestJump);
        return false;
    }
    if (out.maxSpeed - out.minSpeed < kJumpWindow) {
        if (why)
            *why = "the landing is too short: the car lands on it only between " + shown(out.minSpeed) + " and " +
                   shown(out.maxSpeed) + " km/h";
        return false;
    }
    return true;
}

} // namespace game
