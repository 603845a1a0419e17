#pragma once
#include <memory>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "vehiclekit/Drivetrain.h"
#include "vehiclekit/EngineNote.h"

namespace physics {
class RaycastVehicle;
class Rigidbody;
} // namespace physics

namespace vehiclekit {

class VehicleWheel;
struct DriveInput;
struct PresetTuning;

/// Drives a car: on the car's root object beside its Rigidbody, with its VehicleWheels on child objects.
///
/// Every physics step it reads the driver's input (DriveInput: the on-screen pedals and steering, and the
/// named controls), runs the engine and the semi-automatic gearbox, steers, drives and brakes the wheels,
/// and adds the help of the handling preset (VehicleSettings::behaviourPreset). After the step it updates
/// currentSpeed, each wheel's isGrounded and the wheels' drawn tyres.
///
/// The car is built from its wheels when the controller is enabled; mass and centre of mass are the
/// Rigidbody's, the engine and steering are tuned here, suspension and grip on each wheel.
class VehicleController : public engine::Component {
public:
    ~VehicleController() override;

    // Read and written by the game.
    /// km/h: no drive beyond it, and above it the engine holds the car back towards it (reverse drives
    /// up to the lower of this and maxReverseSpeed).
    float topSpeed = 160;
    float engineTorque = 400; ///< N·m at the torque peak
    float engineRpm = 900;    ///< engine speed (rpm); the model continues from a written value
    /// km/h: the steer angle goes from lowSpeedSteerAngle at standstill to highSpeedSteerAngle here.
    float highSpeedSteerAt = 100;
    float currentSpeed = 0; ///< km/h: body speed × 3.6, updated every physics step (read)

    // Tuning.
    float lowSpeedSteerAngle = 35; ///< degrees
    float highSpeedSteerAngle = 8; ///< degrees
    float steerSpeed = 4;          ///< full steering travels per second
    float brakeForce = 16000;      ///< N at full brake, all wheels together
    float handbrakeForce = 9000;   ///< N, shared by the handbrake wheels
    float maxReverseSpeed = 40;    ///< km/h
    float idleRpm = 900;
    float maxRpm = 7000;
    float shiftUpRpm = 6200;
    float shiftDownRpm = 2800;
    std::vector<float> gearRatios{3.3f, 2.1f, 1.55f, 1.2f, 0.95f};
    float reverseRatio = 3.2f;
    float finalDrive = 3.9f;
    float antiRoll = 9000;            ///< N per m of suspension difference across an axle
    float downforce = 1.2f;           ///< N per (m/s)² while a wheel touches the road
    float airDrag = 0.4f;             ///< N per (m/s)²
    float rollingResistance = 0.015f; ///< share of the car's weight that rolling costs

    // Read.
    int gear = 1;         ///< -1 reverse, 0 neutral, 1 and up the forward gears
    float steerAngle = 0; ///< degrees now; positive to the right

    /// 0: first forward gear (semi-automatic from there), 1: neutral, 2: reverse.
    void selectGear(int direction);
    /// The direction last selected (0, 1 or 2).
    int gearDirection() const { return m_drivetrain.direction(); }
    physics::Rigidbody* body() const;
    /// The wheels, in the order the car was built with (scene order of the child objects).
    std::vector<VehicleWheel*> wheels() const;
    /// True while the car drives (enabled, its body simulated and dynamic).
    bool driving() const;

    static void reflect(engine::TypeBuilder<VehicleController>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onFixedUpdate() override;

private:
    void build();
    void refreshSetup();
    void steerWheels(const DriveInput& in, float seconds, float speedKmh);
    void driveWheels(const DriveInput& in, float forwardSpeed, const PresetTuning& preset);
    void afterStep();

    std::unique_ptr<physics::RaycastVehicle> m_vehicle;
    engine::Ref<physics::Rigidbody> m_body;
    std::vector<engine::Ref<VehicleWheel>> m_wheels;
    Drivetrain m_drivetrain;
    /// The handbrake was pulled this step: its wheels are locked.
    bool m_handbrake = false;
    DrivetrainSetup m_setup;
    float m_steer = 0; ///< smoothed steering input, -1..1
    bool m_reportedNoBody = false;
    EngineNote m_note;
};

} // namespace vehiclekit
