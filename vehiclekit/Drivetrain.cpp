/*
 * Models gear choice, engine speed and drive force. The caller owns the engine speed and passes it
 * to step, which eases it towards a target and may then change gear; driveForce turns it into
 * force at the road. Both work in the gear that select or an earlier step left, and while the
 * shift timer runs there is no force.
 */
#include "vehiclekit/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace vehiclekit {

namespace {
constexpr float kRadPerSecondToRpm = 60.0f / 6.2831853f;
constexpr float kEfficiency = 0.9f;
constexpr float kClutchSlipRpm = 1800; ///< how far the engine revs above the wheels when pulling away
constexpr float kCoupledResponse = 10; ///< 1/s: engine speed following the wheels in gear
constexpr float kFreeResponse = 3;     ///< 1/s: engine speed in neutral
} // namespace

void Drivetrain::select(int direction) {
    m_direction = std::clamp(direction, 0, 2);
    m_gear = m_direction == 0 ? 1 : m_direction == 1 ? 0 : -1;
    m_shiftTimer = 0;
}

float Drivetrain::ratio(const DrivetrainSetup& s) const {
    if (m_gear < 0) return -s.reverseRatio;
    if (m_gear == 0 || s.gearRatios.empty()) return 0;
    return s.gearRatios[static_cast<std::size_t>(std::min<int>(m_gear, int(s.gearRatios.size())) - 1)];
}

void Drivetrain::step(const DrivetrainSetup& s, float seconds, float wheelSpeed, float wheelRadius, float throttle,
                      float& rpm) {
    m_shiftTimer = std::max(0.0f, m_shiftTimer - seconds);
    // Speed is taken without its sign, so reversing revs the engine too; the 0.05 m floor avoids
    // dividing by a zero radius.
    const float wheelRpm = std::abs(wheelSpeed) / std::max(wheelRadius, 0.05f) * kRadPerSecondToRpm;
    const float coupled = wheelRpm * std::abs(ratio(s)) * s.finalDrive;
    float target, response;
    if (m_gear == 0) {
        target = s.idleRpm + throttle * (s.maxRpm - s.idleRpm);
        response = kFreeResponse;
    } else {
        target = std::max(coupled, s.idleRpm + throttle * kClutchSlipRpm);
        response = kCoupledResponse;
    }
    if (!std::isfinite(rpm)) rpm = s.idleRpm;
    // Capping the blend at 1 keeps a long step from overshooting the target.
    rpm += (target - rpm) * std::min(1.0f, response * seconds);
    rpm = std::clamp(rpm, 0.0f, s.maxRpm + 250);
    if (m_gear <= 0 || shifting()) return;
    const int top = static_cast<int>(s.gearRatios.size());
    // With the default ratios, leaving first at 6200 rpm gives 6200 × 2.1 / 3.3 ≈ 3945 in second,
    // above the 2800 rpm down-shift point, so the gears don't hunt.
    if (coupled > s.shiftUpRpm && m_gear < top) {
        ++m_gear;
        m_shiftTimer = s.shiftTime;
    } else if (coupled < s.shiftDownRpm && m_gear > 1) {
        --m_gear;
        m_shiftTimer = s.shiftTime * 0.5f;
    }
}

float torqueShare(const DrivetrainSetup& s, float rpm) {
    if (rpm >= s.maxRpm) return 0; // the limiter cuts drive
    const float peak = 0.6f * s.maxRpm;
    // With the defaults, 900 rpm gives x = (900 - 4200) / 6100 ≈ -0.54 and a share of about 0.65.
    const float x = (rpm - peak) / std::max(s.maxRpm - s.idleRpm, 1.0f);
    return std::clamp(1.0f - 1.2f * x * x, 0.5f, 1.0f);
}

float Drivetrain::driveForce(const DrivetrainSetup& s, float rpm, float throttle, float wheelRadius) const {
    if (m_gear == 0 || shifting() || throttle <= 0) return 0;
    const float torque = s.engineTorque * torqueShare(s, rpm) * ratio(s) * s.finalDrive * kEfficiency;
    return torque * throttle / std::max(wheelRadius, 0.05f);
}

} // namespace vehiclekit
