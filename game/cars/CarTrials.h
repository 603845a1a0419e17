#pragma once
#include <limits>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

/// What the proving ground measures of a car: the figures the garage shows.
struct CarFigures {
    float topSpeed = 0;                                       ///< km/h on the flat, full throttle
    float zeroTo100 = std::numeric_limits<float>::infinity(); ///< s from standstill; infinity if never
    float lateralG = 0;                                       ///< sideways grip on the skid pad, in g
};

/// Drives one car on open flat ground the way a test driver would, through the named controls (throttle,
/// brake, steer), in a world with physics. The caller owns the timing: each trial runs 0.02 s frames of
/// world, one physics step each, and leaves the car stopped, its controls released. The car is made active
/// and put down where each trial starts; the ground must be flat at y = 0 around those places.
class CarTrials {
public:
    CarTrials(engine::World& world, engine::GameObject& car) : m_world(world), m_car(car) {}

    /// Full throttle in a straight line from standstill at start, heading +z: the time to 100 km/h and the
    /// top speed, once it stops rising (or after maxSeconds).
    void straightLine(const engine::Vec3& start, CarFigures& out, float maxSeconds = 70);
    /// Round a circle of radius (m) about centre, anticlockwise seen from above, ever faster until the car
    /// cannot hold the line: the most sideways acceleration it held for a second, in g.
    float skidPad(const engine::Vec3& centre, float radius, float maxSeconds = 90);
    /// Both trials: the straight line from straightStart, the skid pad about padCentre, with the car's own
    /// top speed and without the stunt controller's forces.
    CarFigures measure(const engine::Vec3& straightStart, const engine::Vec3& padCentre, float padRadius);

    /// Puts the car down at rest 1 m above a point of the ground, heading yaw degrees, and lets it settle.
    void placeAt(const engine::Vec3& ground, float yaw);
    /// One 0.02 s frame with these controls held.
    void step(float throttle, float brake, float steer);
    /// Lets go of the controls and brakes to a stop.
    void stop();

private:
    engine::World& m_world;
    engine::GameObject& m_car;
};

} // namespace game
