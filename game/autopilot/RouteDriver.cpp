#include "game/autopilot/RouteDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

using engine::Vec3;

namespace {

constexpr float kKmh = 3.6f;
constexpr float kFallDepth = 5;        ///< m below the track under the route: the car has fallen
constexpr float kBelowCourse = 12;     ///< m below the lowest track: past the top of the fail zone, 10 m below
constexpr float kLost = 20;            ///< m off the route's line, across the ground: fallen off the side
constexpr float kFallTime = 0.6f;      ///< s off the course before it counts as a fall
constexpr float kOverTime = 2.5f;      ///< s on its roof or side before the car is put back
constexpr float kTeleported = 8;       ///< m in one step: someone else put the car somewhere
constexpr float kStallSpeed = 2;       ///< km/h: slower than this while it should drive, the car is stuck
constexpr float kStallTime = 2;        ///< s
constexpr float kReverseTime = 1.6f;   ///< s of reversing out
constexpr float kReverseDistance = 4;  ///< m of reversing that is enough
constexpr int kReversals = 3;          ///< reversals at one place before asking to be put back
constexpr int kHopeless = 4;           ///< put-backs without getting 20 m further before giving up
constexpr float kSettleTime = 1;       ///< s after a put-back before driving on
constexpr float kParkFrom = 14;        ///< m before the bay's middle where parking begins
constexpr float kParkBraking = 1.2f;   ///< m/s² of the final stop
constexpr float kParkedWithin = 0.4f;  ///< m from the middle of the parking space that count as parked
constexpr float kCreep = 2.5f;         ///< km/h of the last metres into the space
constexpr float kParkBrakeGain = 0.1f; ///< brake per km/h over the stopping speed in the bay
constexpr float kAirThrottle = 0.25f;  ///< keeps the wheels turning in flight
constexpr float kProgressStep = 1;     ///< m further along the route that count as progress

} // namespace

RouteDriver::RouteDriver(const LevelRoute& route) : m_route(route), m_tracker(route) {}

DriveCommand RouteDriver::step(const CarState& car, float dt) {
    DriveCommand hold;
    hold.brake = 1;
    hold.handbrake = true;
    if (m_route.points.size() < 2 && m_phase != DrivePhase::GaveUp) giveUp("the level has no route");
    if (m_phase == DrivePhase::GaveUp) return hold;
    if (car.held) { // held by the start, a reset or the helicopter: nothing to drive
        m_slowFor = m_fallenFor = 0;
        m_wasHeld = true;
        m_offCourse = false;
        return {};
    }
    if (std::exchange(m_wasHeld, false) && m_phase != DrivePhase::Starting) { // let go somewhere: find it there
        m_tracker.find(car.position);
        m_lastPosition = car.position;
    }
    if (m_phase == DrivePhase::Starting || m_phase == DrivePhase::Returning) {
        m_timer += dt;
        const bool ready = m_phase == DrivePhase::Starting ? car.groundedWheels >= 2 : m_timer >= kSettleTime;
        if (!ready) return {};
        m_tracker.find(car.position);
        // A car far from the course is not at the start yet (it waits in the garage): nothing to drive.
        m_offCourse = m_phase == DrivePhase::Starting && m_tracker.away() > kLost;
        if (m_offCourse) return {};
        m_lastPosition = car.position;
        m_mark = progress();
        m_stallFor = 0;
        m_phase = DrivePhase::Driving;
        m_timer = 0;
    } else {
        m_tracker.follow(car.position);
    }
    m_best = std::max(m_best, progress());
    DriveCommand out;
    if (trouble(car, dt, out)) return out;
    countStall(dt);
    if (m_phase == DrivePhase::Parked) return hold;
    if (m_phase == DrivePhase::Reversing) return reverseOut(car, dt);
    if (m_phase == DrivePhase::Parking || m_route.length() - progress() < kParkFrom) return park(car, dt);
    return drive(car, dt);
}

// A fall, a car on its roof, or a car someone else moved: true with the command when it needs handling.
bool RouteDriver::trouble(const CarState& car, float dt, DriveCommand& out) {
    const bool moved = glm::length(car.position - m_lastPosition) > kTeleported;
    m_lastPosition = car.position;
    if (moved) { // put back by the game (a fail zone): carry on from there
        m_tracker.find(car.position);
        m_mark = progress();
        m_stallFor = 0;
    }
    // Fallen: well below the track here and past the top of the level's fail zone (which puts the car back
    // itself once fail zones act), or far off to the side of the course.
    const bool below = m_tracker.aboveFloor() < -kFallDepth && car.position.y < m_tracker.lowest() - kBelowCourse;
    const bool fallen = below || m_tracker.away() > kLost;
    m_fallenFor = fallen ? m_fallenFor + dt : 0;
    const bool over = (car.rotation * engine::kUp).y < 0.3f;
    m_overFor = over ? m_overFor + dt : 0;
    if (m_fallenFor > kFallTime) out = putBack("the car fell off the course");
    else if (m_overFor > kOverTime) out = putBack("the car lies on its roof");
    else return false;
    return true;
}

DriveCommand RouteDriver::drive(const CarState& car, float dt) {
    DriveCommand out;
    const float v = car.forwardSpeed * kKmh;
    if (car.groundedWheels == 0) { // in flight: hold the wheels straight, let the jump happen
        out.throttle = kAirThrottle;
        return out;
    }
    const RoutePoint& here = m_tracker.point();
    const bool narrow = here.width > 0 && here.width < 5;
    const float lookahead = std::clamp(4 + 0.5f * std::abs(car.forwardSpeed), 5.0f, 28.0f) * (narrow ? 0.75f : 1);
    out.steer = pursue(car, lookahead);
    float target = m_route.plannedAt(progress() + std::max(car.forwardSpeed, 0.0f) * 0.35f);
    // Pointing away from the course (after a landing askew or a put-back): slow until it points along again.
    const Vec3 heading = car.rotation * engine::kForward;
    const float along = glm::dot(glm::normalize(Vec3(heading.x, 0, heading.z) + Vec3(0, 0, 1e-6f)),
                                 glm::normalize(Vec3(here.forward.x, 0, here.forward.z) + Vec3(0, 0, 1e-6f)));
    if (along < 0.9f) target = std::min(target, 20 + 60 * std::max(along, 0.0f));
    if (stalled(car, dt, target)) {
        m_reversals = progress() - m_stuckAt < 10 ? m_reversals + 1 : 1;
        m_stuckAt = progress();
        if (m_reversals > kReversals) return putBack("the car is stuck");
        m_phase = DrivePhase::Reversing;
        m_timer = 0;
        m_reverseFrom = progress();
        return reverseOut(car, dt);
    }
    holdSpeed(target, v, out);
    m_lastSteer = out.steer;
    return out;
}

DriveCommand RouteDriver::reverseOut(const CarState&, float dt) {
    DriveCommand out;
    m_timer += dt;
    out.reverse = true;
    out.throttle = 0.6f;
    // Backing out with the wheels turned the other way points the car round what stopped it.
    out.steer = std::abs(m_lastSteer) > 0.2f ? -m_lastSteer : (m_reversals % 2 ? 0.6f : -0.6f);
    if (m_timer > kReverseTime || m_reverseFrom - progress() > kReverseDistance) {
        m_phase = DrivePhase::Driving;
        m_timer = 0;
        m_slowFor = 0;
    }
    return out;
}

DriveCommand RouteDriver::park(const CarState& car, float dt) {
    m_phase = DrivePhase::Parking;
    DriveCommand out;
    const float v = car.forwardSpeed * kKmh;
    const float left = m_route.length() - progress(); // m to the middle of the parking space
    // The bay's sensors want the car square in the middle of the space, not just inside it.
    const bool placed = std::abs(left) < kParkedWithin && m_route.bay.contains(car.position);
    if (placed && std::abs(v) < 0.5f) {
        m_phase = DrivePhase::Parked;
        out.brake = 1;
        out.handbrake = true;
        return out;
    }
    out.steer = left > 3 ? pursue(car, std::clamp(left, 3.0f, 8.0f)) : 0;
    if (left < -kParkedWithin) { // rolled past the middle: back up to it
        out.reverse = true;
        holdSpeed(left < -1 ? 4.0f : kCreep, -v, out);
        return out;
    }
    const float stopping = kKmh * std::sqrt(2 * kParkBraking * std::max(left - 0.3f, 0.0f));
    const float target =
        left > kParkedWithin ? std::max(kCreep, std::min(m_route.plannedAt(progress()) + 3, stopping)) : 0;
    if (stalled(car, dt, target)) m_slowFor = 0; // a crawl into the bay is no stall
    holdSpeed(target, v, out);
    if (out.brake > 0) out.brake = std::max(out.brake, std::min(1.0f, kParkBrakeGain * (v - target)));
    return out;
}

bool RouteDriver::stalled(const CarState& car, float dt, float wanted) {
    const bool crawling = wanted > 8 && std::abs(car.forwardSpeed * kKmh) < kStallSpeed && car.groundedWheels > 0;
    m_slowFor = crawling ? m_slowFor + dt : 0;
    return m_slowFor > kStallTime;
}

// Pure pursuit: the arc through a point of the route a look-ahead distance on, as a steering amount.
float RouteDriver::pursue(const CarState& car, float lookahead) const {
    const Vec3 aim = m_route.positionAt(progress() + lookahead) - car.position;
    const Vec3 forward = car.rotation * engine::kForward;
    const Vec3 ahead = glm::normalize(Vec3(forward.x, 0, forward.z) + Vec3(0, 0, 1e-6f));
    const Vec3 right(ahead.z, 0, -ahead.x);
    const float x = glm::dot(aim, right), z = glm::dot(aim, ahead);
    const float reach = std::max(std::sqrt(x * x + z * z), 1.0f);
    const float curvature = 2 * x / (reach * reach);
    const float wheels = std::atan(curvature * car.wheelbase) * 180.0f / 3.14159265f;
    return std::clamp(wheels / std::max(car.steerLimit, 1.0f), -1.0f, 1.0f);
}

void RouteDriver::holdSpeed(float target, float speed, DriveCommand& out) const {
    if (target <= 0.5f) {
        out.brake = 1;
        return;
    }
    const float error = target - speed;
    if (error >= -1.5f) out.throttle = std::clamp(0.08f * error + 0.1f + speed / 600, 0.0f, 1.0f);
    else out.brake = std::clamp(0.04f * -error, 0.05f, 1.0f);
}

void RouteDriver::countStall(float dt) {
    if (m_phase == DrivePhase::Parked || m_phase == DrivePhase::Returning) return;
    if (progress() > m_mark + kProgressStep) {
        m_mark = progress();
        m_stallFor = 0;
        return;
    }
    m_stallFor += dt;
    if (m_stallFor <= m_longestStall) return;
    m_longestStall = m_stallFor;
    m_longestStallAt = progress();
}

std::string RouteDriver::activity(const CarState& car) const {
    const std::string speed = std::to_string(static_cast<int>(std::lround(car.forwardSpeed * kKmh))) + " km/h";
    switch (m_phase) {
    case DrivePhase::Starting: return "waiting for the car to settle on the start";
    case DrivePhase::Driving:
        return (car.groundedWheels == 0 ? "in the air at " : "driving at ") + speed + " (planned " +
               std::to_string(static_cast<int>(m_route.plannedAt(progress()))) + ")";
    case DrivePhase::Reversing: return "reversing out at " + speed;
    case DrivePhase::Returning: return "waiting to be put back";
    case DrivePhase::Parking: return "parking at " + speed;
    case DrivePhase::Parked: return "parked";
    case DrivePhase::GaveUp: return "given up at " + speed;
    }
    return "";
}

DriveCommand RouteDriver::putBack(const std::string& why) {
    ++m_putBacks;
    m_trouble = why;
    if (m_best > m_bestAtPutBack + 20) {
        m_hopeless = 1;
        m_bestAtPutBack = m_best;
    } else {
        ++m_hopeless;
    }
    DriveCommand out;
    out.brake = 1;
    if (m_hopeless >= kHopeless) {
        giveUp(why + ", " + std::to_string(m_hopeless) + " times at the same place");
        return out;
    }
    out.putBack = true;
    m_phase = DrivePhase::Returning;
    m_timer = m_slowFor = m_fallenFor = m_overFor = 0;
    m_reversals = 0;
    return out;
}

void RouteDriver::giveUp(const std::string& why) {
    m_phase = DrivePhase::GaveUp;
    m_reason = why + " (" + std::to_string(static_cast<int>(progress())) + " m of " +
               std::to_string(static_cast<int>(m_route.length())) + " m along the route)";
}

} // namespace game
