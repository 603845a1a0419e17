/*
 * Works out speeds along a route in two passes. planSpeeds runs backwards, lowering limits to
 * leave room for braking; driveFromRest runs forwards from standstill under those planned speeds,
 * so planning has to come first. Route speeds are in km/h, the motion sums in m/s.
 */
#include "game/track/SpeedPlan.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kKmh = 3.6f;
constexpr float kGravity = 9.81f;
} // namespace

// Gives 6 at rest, 4 at 80 km/h and 2 from 160 km/h up.
float planAcceleration(float speedKmh) { return std::max(2.0f, 6.0f - speedKmh / 40.0f); }

void planSpeeds(LevelRoute& route) {
    auto& p = route.points;
    if (p.empty()) return;
    p.back().planned = p.back().speed;
    for (std::size_t i = p.size() - 1; i-- > 0;) {
        const float ds = p[i + 1].distance - p[i].distance;
        const float next = p[i + 1].planned / kKmh;
        // With 36 km/h (10 m/s) planned 10 m ahead, this allows sqrt(210) m/s, about 52 km/h.
        const float reachable = std::sqrt(next * next + 2 * kPlanBraking * ds) * kKmh;
        p[i].planned = std::min(p[i].speed, reachable);
    }
}

float driveFromRest(const LevelRoute& route, std::size_t from, std::size_t to, std::vector<float>* reached) {
    const auto& p = route.points;
    if (reached) reached->clear();
    if (from >= p.size()) return 0;
    to = std::min(to, p.size() - 1);
    float v = 0, seconds = 0; // m/s
    if (reached) reached->push_back(0);
    for (std::size_t i = from + 1; i <= to; ++i) {
        const float ds = p[i].distance - p[i - 1].distance;
        // Uphill takes from the engine's push and downhill adds to it; in the air nothing pushes.
        const float grade = ds > 1e-6f ? (p[i].position.y - p[i - 1].position.y) / ds : 0.0f;
        const float push = p[i].air ? 0.0f : planAcceleration(v * kKmh);
        const float a = push - kGravity * grade * (p[i].air ? 0.0f : 1.0f);
        // A climb too steep for the push leaves the speed at 0 instead of rooting a negative
        // number.
        const float next = std::sqrt(std::max(0.0f, v * v + 2 * a * ds));
        const float capped = std::min(next, p[i].planned / kKmh);
        // The floor of 1 m/s keeps the time finite while the car stands.
        seconds += ds / std::max(0.5f * (v + capped), 1.0f);
        v = p[i].air ? next : capped; // a jump's arc is flown at the speed it took off with
        if (reached) reached->push_back(v * kKmh);
    }
    return seconds;
}

} // namespace game
