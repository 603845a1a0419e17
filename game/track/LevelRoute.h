#pragma once
// The route of a level: the line a driver follows from the start pad to the finish bay, with the speed
// each stretch is sensibly driven at and the jumps on the way. The layout makes it; the autopilot drives it.
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace game {

struct RoutePoint {
    engine::Vec3 position{0};      ///< on the driving surface, on the line to drive (m); the jump's arc in the air
    engine::Vec3 forward{0, 0, 1}; ///< unit, the way the course goes here
    float distance = 0;            ///< m along the route from the start
    float width = 10;              ///< m of track here (0 in the air)
    float speed = 100;             ///< km/h: no faster than this here (the piece's sensible speed)
    float planned = 100;           ///< km/h: the speed to have here, braking in time for what comes
    bool air = false;              ///< over a gap: no track under this point
    int line = 0;                  ///< the level file's line of the piece
};

/// A jump over a gap: the speeds at the lip between which the car lands on the landing piece.
struct RouteJump {
    std::size_t lip = 0;     ///< index of the last point on the track before the gap
    std::size_t landing = 0; ///< index of the first point on the track after it (where the car touches down)
    float minSpeed = 0;      ///< km/h: slower falls into the gap
    float speed = 0;         ///< km/h: the speed to take off at
    float maxSpeed = 0;      ///< km/h: faster overshoots the landing
    int line = 0;
};

/// A place a fall puts the car back at: the start, a checkpoint, a handover to a parking section.
struct RouteRespawn {
    std::size_t point = 0; ///< the route point there
    int line = 0;          ///< the level file's line that placed it
};

/// The parking space of the finish bay: a box the car must stop inside, facing along the course.
struct RouteBay {
    engine::Vec3 centre{0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 size{3.4f, 3, 6.4f}; ///< m across, up, along
    /// Whether a point lies inside the space (height not counted beyond the box).
    bool contains(const engine::Vec3& point) const;
};

struct LevelRoute {
    std::vector<RoutePoint> points;
    std::vector<RouteJump> jumps;
    std::vector<RouteRespawn> respawns; ///< in route order
    RouteBay bay;

    float length() const { return points.empty() ? 0 : points.back().distance; }
    /// The index of the last point at or before a distance along the route (0 before the start).
    std::size_t indexAt(float distance) const;
    /// The point on the route at a distance, between the two points around it.
    engine::Vec3 positionAt(float distance) const;
    /// The planned speed at a distance (km/h), between the two points around it.
    float plannedAt(float distance) const;
};

} // namespace game
