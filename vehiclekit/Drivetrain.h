#pragma once
#include <vector>

namespace vehiclekit {

/// A car's engine and gearbox as the scene tunes them.
struct DrivetrainSetup {
    float engineTorque = 400; ///< N·m at the torque peak
    float idleRpm = 900;
    float maxRpm = 7000; ///< rev limit: no drive above it
    float shiftUpRpm = 6200;
    float shiftDownRpm = 2800;
    std::vector<float> gearRatios{3.3f, 2.1f, 1.55f, 1.2f, 0.95f}; ///< forward gears, first to last
    float reverseRatio = 3.2f;
    float finalDrive = 3.9f;
    float shiftTime = 0.25f; ///< s without drive while a gear changes
};

/// Semi-automatic gearing and the engine speed model.
///
/// The selected direction is 0 (drive: first forward gear, then up and down by itself), 1 (neutral) or
/// 2 (reverse). The engine speed is a state the model moves towards its target every step, so a value
/// written from outside is where it continues from.
class Drivetrain {
public:
    void select(int direction);
    /// 0, 1 or 2 as last selected.
    int direction() const { return m_direction; }
    /// -1 reverse, 0 neutral, 1 and up the forward gears.
    int gear() const { return m_gear; }
    bool shifting() const { return m_shiftTimer > 0; }

    /// One step of seconds. wheelSpeed: the driven wheels' rolling speed along the car (m/s, signed).
    /// rpm: the engine speed, read and written.
    void step(const DrivetrainSetup& s, float seconds, float wheelSpeed, float wheelRadius, float throttle, float& rpm);
    /// The total drive force at the road for this throttle (N; negative drives backwards).
    float driveForce(const DrivetrainSetup& s, float rpm, float throttle, float wheelRadius) const;

private:
    float ratio(const DrivetrainSetup& s) const;

    int m_direction = 0;
    int m_gear = 1;
    float m_shiftTimer = 0;
};

/// Engine torque at rpm as a share of the peak: a broad curve, full at 60 % of the rev limit.
float torqueShare(const DrivetrainSetup& s, float rpm);

} // namespace vehiclekit
