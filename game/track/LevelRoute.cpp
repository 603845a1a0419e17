/*
 * Looks up a place or a planned speed by distance along the route. indexAt finds the point behind
 * the distance by binary search, so the points must stand in order of rising distance, and the
 * other two lookups blend linearly from it to the next.
 */
#include "game/track/LevelRoute.h"

#include <algorithm>
#include <cmath>

namespace game {

bool RouteBay::contains(const engine::Vec3& point) const {
    const engine::Vec3 local = glm::inverse(rotation) * (point - centre);
    return std::abs(local.x) <= size.x / 2 && std::abs(local.z) <= size.z / 2 && std::abs(local.y) <= size.y / 2;
}

std::size_t LevelRoute::indexAt(float distance) const {
    if (points.empty()) return 0;
    // Finds the first point strictly beyond the distance; the one before it is wanted. With points
    // at 0, 5, 5 and 10, distance 5 gives index 2.
    auto after = std::upper_bound(points.begin(), points.end(), distance,
                                  [](float d, const RoutePoint& p) { return d < p.distance; });
    if (after == points.begin()) return 0;
    return static_cast<std::size_t>(after - points.begin()) - 1;
}

namespace {
// The share of the way from point i to point i + 1 that a distance lies at, 0 past either end.
float shareBetween(const LevelRoute& route, std::size_t i, float distance) {
    if (i + 1 >= route.points.size()) return 0;
    const float span = route.points[i + 1].distance - route.points[i].distance;
    return span > 1e-6f ? std::clamp((distance - route.points[i].distance) / span, 0.0f, 1.0f) : 0.0f;
}
} // namespace

engine::Vec3 LevelRoute::positionAt(float distance) const {
    if (points.empty()) return engine::Vec3(0);
    const std::size_t i = indexAt(distance);
    const float t = shareBetween(*this, i, distance);
    // Covers the last point too, where i + 1 would be out of range.
    if (t == 0) return points[i].position;
    return glm::mix(points[i].position, points[i + 1].position, t);
}

float LevelRoute::plannedAt(float distance) const {
    if (points.empty()) return 0;
    const std::size_t i = indexAt(distance);
    const float t = shareBetween(*this, i, distance);
    if (t == 0) return points[i].planned;
    return points[i].planned + (points[i + 1].planned - points[i].planned) * t;
}

} // namespace game
