#pragma once
// The autopilot's driving: steering along the route's line (pure pursuit), speed by the route's plan, jumps
// at their take-off speed, a stop in the finish bay, and what a driver does when things go wrong: reverse
// out when stuck, ask to be put back after a fall, give up when nothing helps. No engine objects: the car's
// state goes in each physics step, the controls to hold come out.
#include <string>

#include "engine/math/Math.h"
#include "game/autopilot/RouteTracker.h"
#include "game/track/LevelRoute.h"

namespace game {

/// What the driver sees of the car this step.
struct CarState {
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    float forwardSpeed = 0; ///< m/s along the car's own forward axis (negative backwards)
    int groundedWheels = 0;
    bool held = false;      ///< the car cannot be driven now (held at the start or a reset, or carried)
    float wheelbase = 2.7f; ///< m between the front and rear axles
    float steerLimit = 30;  ///< degrees the front wheels turn at full steering at the car's speed
};

/// The controls to hold for the next step, as a player would on the pedals and the gear lever.
struct DriveCommand {
    float throttle = 0, brake = 0, steer = 0;
    bool handbrake = false;
    bool reverse = false; ///< the gear lever in reverse (else in drive)
    bool putBack = false; ///< the car should be put back at its respawn point (a fall, or hopelessly stuck)
};

enum class DrivePhase { Starting, Driving, Reversing, Returning, Parking, Parked, GaveUp };

class RouteDriver {
public:
    explicit RouteDriver(const LevelRoute& route);

    /// One physics step of driving (dt in s of game time).
    DriveCommand step(const CarState& car, float dt);

    DrivePhase phase() const { return m_phase; }
    /// True while the drive has not begun because the car stands far from the course (in the garage): the
    /// driver holds no controls then.
    bool offCourse() const { return m_offCourse; }
    /// m along the route the car has got to.
    float progress() const { return m_tracker.distance(); }
    int putBacks() const { return m_putBacks; }
    /// Why the driver gave up, once it has.
    const std::string& reason() const { return m_reason; }
    /// Why the car was last to be put back.
    const std::string& lastTrouble() const { return m_trouble; }
    /// s the car has gone without getting further along the route, now and at the longest so far (a
    /// put-back starts the count again from where the car is put).
    float stalledFor() const { return m_stallFor; }
    float longestStall() const { return m_longestStall; }
    /// m along the route where the longest stall began.
    float longestStallAt() const { return m_longestStallAt; }
    /// What the driver is doing, in words: "driving at 84 km/h", "reversing out", ...
    std::string activity(const CarState& car) const;

private:
    DriveCommand drive(const CarState& car, float dt);
    DriveCommand reverseOut(const CarState& car, float dt);
    DriveCommand park(const CarState& car, float dt);
    bool trouble(const CarState& car, float dt, DriveCommand& out);
    bool stalled(const CarState& car, float dt, float wanted);
    float pursue(const CarState& car, float lookahead) const;
    void holdSpeed(float targetKmh, float speedKmh, DriveCommand& out) const;
    DriveCommand putBack(const std::string& why);
    void giveUp(const std::string& why);
    void countStall(float dt);

    const LevelRoute& m_route;
    RouteTracker m_tracker;
    DrivePhase m_phase = DrivePhase::Starting;
    float m_timer = 0;     ///< s in the current phase (or condition)
    float m_slowFor = 0;   ///< s the car has crawled while it should move
    float m_fallenFor = 0; ///< s the car has been off the course
    float m_overFor = 0;   ///< s the car has lain on its roof or side
    float m_lastSteer = 0;
    float m_reverseFrom = 0; ///< progress where the last reversing began
    int m_reversals = 0;     ///< reversals without getting further
    float m_stuckAt = -1e9f; ///< progress of the last reversal
    int m_putBacks = 0;
    int m_hopeless = 0; ///< put-backs without getting further than before
    float m_best = 0;   ///< furthest progress so far
    float m_mark = 0;   ///< progress the stall count measures from
    float m_stallFor = 0, m_longestStall = 0, m_longestStallAt = 0;
    float m_bestAtPutBack = -1e9f;
    bool m_offCourse = false;
    engine::Vec3 m_lastPosition{0}; ///< where the car was last step
    bool m_wasHeld = false;         ///< the car was held last step
    std::string m_reason, m_trouble;
};

} // namespace game
