/*
 * Projects a world position onto the segments of a route and keeps the nearest spot. The
 * constructor derives a floor height per route point; each search then overwrites the index,
 * distance, offset and height that the accessors return. A local search starts from the index the
 * last one left, so a car moved far away needs a full search first.
 */
#include "game/autopilot/RouteTracker.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr std::size_t kBehind = 4, kAhead = 40; ///< route points searched around the last one
} // namespace

RouteTracker::RouteTracker(const LevelRoute& route) : m_route(route) {
    const auto& p = route.points;
    m_floor.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) m_floor[i] = p[i].position.y;
    if (!p.empty()) m_lowest = *std::min_element(m_floor.begin(), m_floor.end());
    for (const RouteJump& j : route.jumps) {
        if (j.lip >= p.size() || j.landing >= p.size()) continue;
        // With the lip at 6 m and the landing at 2 m, the points from lip to landing get a floor
        // of 2 m, so a low flight does not read as below the track.
        const float low = std::min(p[j.lip].position.y, p[j.landing].position.y);
        for (std::size_t i = j.lip; i <= j.landing; ++i) m_floor[i] = low;
    }
}

void RouteTracker::follow(const engine::Vec3& position) {
    // The index is unsigned: near the start the subtraction would wrap. On an empty route the
    // upper bound wraps instead, and nearestIn returns before using it.
    const std::size_t first = m_index > kBehind ? m_index - kBehind : 0;
    nearestIn(first, std::min(m_index + kAhead, m_route.points.size() - 1), position);
}

void RouteTracker::find(const engine::Vec3& position) {
    if (m_route.points.empty()) return;
    nearestIn(0, m_route.points.size() - 1, position);
}

void RouteTracker::nearestIn(std::size_t first, std::size_t last, const engine::Vec3& position) {
    const auto& p = m_route.points;
    if (p.empty()) return;
    float best = 1e30f;
    for (std::size_t i = first; i <= last; ++i) {
        // The nearest spot of the segment from point i to the next (or point i itself, at the end).
        const engine::Vec3 a = p[i].position;
        const engine::Vec3 b = i + 1 < p.size() ? p[i + 1].position : a;
        const engine::Vec3 ab = b - a;
        const float span = glm::dot(ab, ab);
        const float t = span > 1e-6f ? std::clamp(glm::dot(position - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        const engine::Vec3 q = a + ab * t;
        const float d = glm::length(position - q);
        if (d >= best) continue;
        best = d;
        m_index = i;
        m_distance = p[i].distance + t * std::sqrt(span);
        // The spot is chosen by distance in three dimensions, but this offset leaves height out.
        m_away = glm::length(engine::Vec2(position.x - q.x, position.z - q.z));
        m_above = position.y - m_floor[i];
    }
}

} // namespace game
