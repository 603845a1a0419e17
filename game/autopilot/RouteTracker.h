#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"
#include "game/track/LevelRoute.h"

namespace game {

/// Where a car is along a route: the nearest point of the route's line, found near where it was last (so a
/// course that passes over itself does not confuse it), or anywhere after the car was put back.
class RouteTracker {
public:
    explicit RouteTracker(const LevelRoute& route);

    /// Follows the car from where it was last seen.
    void follow(const engine::Vec3& position);
    /// Finds the car anew anywhere on the route.
    void find(const engine::Vec3& position);

    /// m along the route of the nearest point of its line.
    float distance() const { return m_distance; }
    /// m from the car to the route's line, measured across the ground.
    float away() const { return m_away; }
    /// m the car is above the lowest track under the route here (negative below it).
    float aboveFloor() const { return m_above; }
    /// m: the height of the route's lowest point on the track.
    float lowest() const { return m_lowest; }
    /// The route point at or just before the nearest point.
    const RoutePoint& point() const { return m_route.points[m_index]; }
    std::size_t index() const { return m_index; }

private:
    void nearestIn(std::size_t first, std::size_t last, const engine::Vec3& position);

    const LevelRoute& m_route;
    std::vector<float> m_floor; ///< per point: the track's height below it (a jump's lower end in the air)
    std::size_t m_index = 0;
    float m_distance = 0, m_away = 0, m_above = 0;
    float m_lowest = 0;
};

} // namespace game
