/*
 * Builds a ray-cast vehicle from the car's child wheels and drives it once per physics step. Each
 * step sends the driver's input through the drivetrain, then steering, then the drive and brake
 * forces, and last the preset's assists and air drag. When the step is done, a callback reads the
 * wheel states back into the components and places the drawn tyres. The wheel list and the vehicle
 * share one index order, which the per-wheel loops rely on. Without a Rigidbody no vehicle exists
 * and the step does nothing but tune the engine note.
 */
#include "vehiclekit/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "physics/RaycastVehicle.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/DriveInput.h"
#include "vehiclekit/EngineNote.h"
#include "vehiclekit/GearButton.h"
#include "vehiclekit/VehicleAssists.h"
#include "vehiclekit/VehicleSettings.h"
#include "vehiclekit/VehicleWheel.h"

namespace vehiclekit {

namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kGravity = 9.81f;
constexpr float kLimiterPerKmh = 1000; ///< N of holding back per km/h above the top speed
constexpr float kLimiterShare = 0.35f; ///< the most it holds back, as a share of the full brake

/// m/s the tyre slides over the road: sideways along its axle where it touches, and lengthways by all of its
/// rolling speed while the handbrake locks it, else by the share that Bullet's friction could not hold (its
/// skid factor below 1).
float tyreSlip(const physics::Rigidbody& rb, const physics::WheelState& s, const engine::Quat& rotation, bool locked) {
    if (!s.inContact) return 0;
    // Velocity of the body at the contact point, so a spinning car's tyres count as sliding even
    // when its centre barely moves.
    const engine::Vec3 v = rb.pointVelocity(s.contactPoint);
    const engine::Vec3 axle = rotation * engine::Vec3(1, 0, 0); // rolling turns the wheel about it
    const float sideways = glm::dot(v, axle);
    // Taking out the sideways part and the part along the road normal leaves the speed in the
    // rolling direction.
    const engine::Vec3 along = v - axle * sideways - s.contactNormal * glm::dot(v, s.contactNormal);
    // With 10 m/s along the road and a skid factor of 0.8, 2 m/s counts as slip; a locked wheel
    // counts all 10.
    const float lengthways = (locked ? 1 : 1 - std::clamp(s.skid, 0.0f, 1.0f)) * glm::length(along);
    return std::sqrt(sideways * sideways + lengthways * lengthways);
}
} // namespace

// Defined here because the header only forward-declares RaycastVehicle, and unique_ptr needs the
// complete type to delete it.
VehicleController::~VehicleController() = default;

void VehicleController::reflect(engine::TypeBuilder<VehicleController>& t) {
    t.field("topSpeed", &VehicleController::topSpeed).min(0);
    t.field("engineTorque", &VehicleController::engineTorque).min(0);
    t.field("engineRpm", &VehicleController::engineRpm).min(0);
    t.field("highSpeedSteerAt", &VehicleController::highSpeedSteerAt).min(0);
    t.field("currentSpeed", &VehicleController::currentSpeed);
    t.field("lowSpeedSteerAngle", &VehicleController::lowSpeedSteerAngle).range(0, 80);
    t.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle).range(0, 80);
    t.field("steerSpeed", &VehicleController::steerSpeed).min(0.1);
    t.field("brakeForce", &VehicleController::brakeForce).min(0);
    t.field("handbrakeForce", &VehicleController::handbrakeForce).min(0);
    t.field("maxReverseSpeed", &VehicleController::maxReverseSpeed).min(0);
    t.field("idleRpm", &VehicleController::idleRpm).min(0);
    t.field("maxRpm", &VehicleController::maxRpm).min(100);
    t.field("shiftUpRpm", &VehicleController::shiftUpRpm).min(0);
    t.field("shiftDownRpm", &VehicleController::shiftDownRpm).min(0);
    t.field("gearRatios", &VehicleController::gearRatios);
    t.field("reverseRatio", &VehicleController::reverseRatio).min(0);
    t.field("finalDrive", &VehicleController::finalDrive).min(0);
    t.field("antiRoll", &VehicleController::antiRoll).min(0);
    t.field("downforce", &VehicleController::downforce).min(0);
    t.field("airDrag", &VehicleController::airDrag).min(0);
    t.field("rollingResistance", &VehicleController::rollingResistance).range(0, 1);
    t.field("gear", &VehicleController::gear);
    t.field("steerAngle", &VehicleController::steerAngle);
    t.op("selectGear", &VehicleController::selectGear);
}

physics::Rigidbody* VehicleController::body() const { return m_body.get(); }

// Entries can be null, so callers must check; they are kept so that positions still match the
// vehicle's wheel indices.
std::vector<VehicleWheel*> VehicleController::wheels() const {
    std::vector<VehicleWheel*> out;
    for (auto& w : m_wheels) out.push_back(w.get());
    return out;
}

bool VehicleController::driving() const { return m_vehicle && m_vehicle->active(); }

void VehicleController::selectGear(int direction) {
    m_drivetrain.select(direction);
    // Copied at once so that readers of the public field need not wait for the next physics step.
    gear = m_drivetrain.gear();
}

// --- lifecycle -------------------------------------------------------------------------------------------

void VehicleController::onEnable() {
    build();
    // A car that comes into play after the gear lever was moved takes the lever's gear.
    if (auto* lever = world().findObjectOfType<GearButton>(false); lever && lever->selectedDirection() >= 0)
        selectGear(lever->selectedDirection());
}

// With the vehicle gone driving() is false; the wheel list stays until the next build().
void VehicleController::onDisable() { m_vehicle.reset(); }
void VehicleController::onDestroy() { m_vehicle.reset(); }

void VehicleController::build() {
    m_vehicle.reset();
    m_wheels.clear();
    auto* rb = gameObject().getComponent<physics::Rigidbody>();
    // Stored even when null, so body() and the step see that there is nothing to drive.
    m_body = rb;
    if (!rb) {
        // The flag is never cleared, so enabling the car again does not repeat the error.
        if (!m_reportedNoBody)
            world().log().error(describe() + ": needs a Rigidbody on the same object; the car cannot drive");
        m_reportedNoBody = true;
        return;
    }
    m_vehicle = std::make_unique<physics::RaycastVehicle>(*rb);
    const PresetTuning preset = presetTuning(VehicleSettings::behaviourPreset);
    for (VehicleWheel* w : gameObject().getComponentsInChildren<VehicleWheel>(true)) {
        physics::WheelSetup tuning = w->setup(preset.gripScale, preset.rollInfluenceScale);
        // The wheel's world position is turned into the car's local space, where the vehicle keeps
        // its wheel centres.
        tuning.center = gameObject().inverseTransformPoint(w->gameObject().position());
        m_vehicle->addWheel(tuning);
        // Must stay paired with addWheel(): entry i here has to be wheel i of the vehicle.
        m_wheels.emplace_back(w);
    }
    m_vehicle->setAfterStep([this] { afterStep(); }); // the vehicle dies with this component
}

// --- every step ------------------------------------------------------------------------------------------

void VehicleController::refreshSetup() {
    // Copied every step, so a value the game writes to a public field takes effect on the next
    // one.
    m_setup.engineTorque = engineTorque;
    m_setup.idleRpm = idleRpm;
    m_setup.maxRpm = maxRpm;
    m_setup.shiftUpRpm = shiftUpRpm;
    m_setup.shiftDownRpm = shiftDownRpm;
    m_setup.gearRatios = gearRatios;
    m_setup.reverseRatio = reverseRatio;
    m_setup.finalDrive = finalDrive;
}

void VehicleController::onFixedUpdate() {
    // Comes before the early returns, so the note still follows engineRpm while the car is held.
    m_note.tune(gameObject(), engineRpm);
    physics::Rigidbody* rb = m_body.get();
    if (!m_vehicle || !rb) return;
    if (!m_vehicle->active()) {
        currentSpeed = glm::length(rb->velocity()) * kMsToKmh; // held or kinematic: no wheels to drive
        return;
    }
    const float dt = world().time().fixedDeltaTime();
    const PresetTuning preset = presetTuning(VehicleSettings::behaviourPreset);
    const DriveInput in = DriveInput::read(world());
    // Signed: negative while the car rolls backwards.
    const float forward = rb->localVelocity().z;
    refreshSetup();
    // The first wheel's radius stands for all of them; the fallback keeps the radius above zero
    // for a car without wheels.
    const float radius = m_vehicle->wheelCount() ? m_vehicle->setup(0).radius : 0.35f;
    m_drivetrain.step(m_setup, dt, forward, radius, in.throttle, engineRpm);
    // Must be current before driveWheels(), which takes the drive direction and speed limit from
    // it.
    gear = m_drivetrain.gear();
    steerWheels(in, dt, std::abs(forward) * kMsToKmh);
    driveWheels(in, forward, preset);
    const AssistInput assist{*rb, *m_vehicle, gameObject(), dt, antiRoll, downforce};
    applyAntiRoll(assist, preset);
    applyDownforce(assist, preset);
    applyAirControl(assist, preset);
    applySteerHelper(assist, preset);
    const engine::Vec3 v = rb->velocity();
    // Drag grows with the square of speed and points against it: at 40 m/s and airDrag 0.4 it is
    // 640 N.
    rb->addForce(-v * glm::length(v) * airDrag);
}

void VehicleController::steerWheels(const DriveInput& in, float seconds, float speedKmh) {
    // At steerSpeed 4 the steering goes from centre to full lock in a quarter of a second.
    const float travel = steerSpeed * seconds;
    m_steer += std::clamp(in.steer - m_steer, -travel, travel);
    // The floor of 1 avoids dividing by zero. At 50 km/h with the default 100 the blend is 0.5, so
    // full lock is 21.5 degrees.
    const float blend = std::clamp(speedKmh / std::max(highSpeedSteerAt, 1.0f), 0.0f, 1.0f);
    steerAngle = (lowSpeedSteerAngle + (highSpeedSteerAngle - lowSpeedSteerAngle) * blend) * m_steer;
    for (std::size_t i = 0; i < m_wheels.size(); ++i)
        if (VehicleWheel* w = m_wheels[i].get(); w && w->steer)
            m_vehicle->setSteering(static_cast<int>(i), glm::radians(steerAngle));
}

void VehicleController::driveWheels(const DriveInput& in, float forwardSpeed, const PresetTuning& preset) {
    // Positive when moving the way the gear drives; a car rolling against its gear gets a negative
    // value and so the full drive.
    const float along = (gear < 0 ? -forwardSpeed : forwardSpeed) * kMsToKmh; // speed in the drive direction
    const float limit = gear < 0 ? std::min(topSpeed, maxReverseSpeed) : topSpeed;
    // At 159 km/h with a limit of 160 half the drive is left, and at 160 none.
    const float headroom = std::clamp((limit - along) / 2.0f, 0.0f, 1.0f); // the drive fades over 2 km/h
    const float radius = m_vehicle->wheelCount() ? m_vehicle->setup(0).radius : 0.35f;
    const float total = m_drivetrain.driveForce(m_setup, engineRpm, in.throttle, radius) * headroom;
    m_handbrake = in.handbrake;
    int driven = 0, held = 0;
    // Counted first so that the drive and handbrake forces are shared out, and their totals do not
    // grow with the number of wheels.
    for (auto& w : m_wheels) {
        driven += w && w->drive ? 1 : 0;
        held += w && w->handbrake ? 1 : 0;
    }
    const float wheels = static_cast<float>(std::max<std::size_t>(m_wheels.size(), 1));
    // For a 1200 kg car on four wheels at the default 0.015, this is about 44 N per wheel.
    const float rolling = rollingResistance * (m_body ? m_body->mass() : 0) * kGravity / wheels;
    // Above the limit (it was lowered, or a slope pushes) the engine holds the car back towards it.
    const float excess = along - limit;
    // The 0.25 km/h margin keeps the limiter from acting right at the limit. At 2 km/h over it
    // holds with 2000 N in all; with the default brakes it tops out at 5600 N, reached 5.6 km/h
    // over.
    const float limiter =
        excess > 0.25f ? std::min(kLimiterShare * brakeForce, kLimiterPerKmh * excess) / wheels : 0.0f;
    for (std::size_t i = 0; i < m_wheels.size(); ++i) {
        VehicleWheel* w = m_wheels[i].get();
        if (!w) continue;
        const int k = static_cast<int>(i);
        // Built afresh from the wheel each step, so the handbrake's grip cut does not pile up and
        // a new preset applies at once.
        physics::WheelSetup tuning = w->setup(preset.gripScale, preset.rollInfluenceScale);
        float engine = w->drive && driven ? total / driven : 0;
        float brake = in.brake * brakeForce / wheels + limiter;
        if (in.handbrake && w->handbrake) {
            brake += handbrakeForce / std::max(held, 1);
            tuning.grip *= 0.6f; // a locked wheel slides
        }
        // Any braking, the limiter's included, cancels the drive; a wheel with neither gets only
        // rolling resistance.
        if (brake > 0) engine = 0; // a driven wheel takes no brake
        else if (engine == 0) brake = rolling;
        // The tyre passes on no more than its grip allows of the load on it (Bullet's own limit holds only
        // while the tyre also slides sideways).
        const float traction = tuning.grip * m_vehicle->wheel(k).suspensionForce;
        engine = std::clamp(engine, -traction, traction);
        // The floor of rolling lets a barely loaded tyre keep its small rolling resistance.
        brake = std::min(brake, std::max(traction, rolling));
        m_vehicle->retune(k, tuning);
        m_vehicle->setEngineForce(k, engine);
        m_vehicle->setBrake(k, brake);
    }
}

// Called by the vehicle after its physics step, so the values read here are the results of that
// step.
void VehicleController::afterStep() {
    physics::Rigidbody* rb = m_body.get();
    if (!rb) return;
    currentSpeed = glm::length(rb->velocity()) * kMsToKmh;
    const float forward = rb->localVelocity().z;
    for (std::size_t i = 0; i < m_wheels.size(); ++i) {
        VehicleWheel* w = m_wheels[i].get();
        if (!w) continue;
        const int k = static_cast<int>(i);
        const physics::WheelState& s = m_vehicle->wheel(k);
        const physics::WheelSetup& tuning = m_vehicle->setup(k);
        w->isGrounded = s.inContact;
        // At rest length 0.30, current length 0.25 and travel 0.20 this gives 0.25; the check on
        // maxTravel avoids dividing by zero.
        w->compression = s.inContact && tuning.maxTravel > 0
                             ? std::clamp((tuning.restLength - s.suspensionLength) / tuning.maxTravel, 0.0f, 1.0f)
                             : 0.0f;
        // Rolling speed over radius is rad/s, turned into rpm: 10 m/s on a 0.35 m wheel is about
        // 273. In the air the last value stays.
        w->rpm = s.inContact ? forward / tuning.radius * 60.0f / 6.2831853f : w->rpm;
        const engine::Quat turned = m_vehicle->wheelRotation(k);
        // m_handbrake was set by driveWheels(), so the slip matches the brakes the wheel was
        // given.
        w->slip = tyreSlip(*rb, s, turned, m_handbrake && w->handbrake);
        if (engine::GameObject* tyre = w->visual.get()) tyre->setPositionAndRotation(s.position, turned);
    }
}

} // namespace vehiclekit
