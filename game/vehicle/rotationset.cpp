// The stunt controller's table, its creation, the attitude lock, grip mode and the side jump.
#include "game/vehicle/rotationset.h"

#include <cmath>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Prefs.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleSettings.h"
#include "vehiclekit/VehicleWheel.h"

namespace game {

namespace {
constexpr float kSideJumpSpeed = 70; ///< km/h: "sideon" starts a jump only above this
constexpr float kSideJumpTimeScale = 0.45f;
constexpr double kProbeFrom = 0.5;     ///< s of game time after the entry
constexpr double kProbeEvery = 0.001;  ///< s: in effect every frame
constexpr double kTimeBackAfter = 0.8; ///< s of game time after the landing
// Both bounds are exclusive: at time scale 1 the count turns grip mode on from its 2nd frame to
// its 99th.
constexpr float kSettleFrom = 1, kSettleUntil = 100;
constexpr float kAirborneFor = 0.3f; ///< s in the air before the pull down replaces the grip forces
constexpr float kGripPerMs = -140;   ///< × tireGrip: N per m/s of sideways skid
constexpr float kExtraWeights = 2;   ///< the airborne pull, in the car's weights
} // namespace

engine::Ref<rotationset> rotationset::instance;

void rotationset::reflect(engine::TypeBuilder<rotationset>& t) {
    t.field("FrontLeftWheel", &rotationset::FrontLeftWheel);
    t.field("FrontRightWheel", &rotationset::FrontRightWheel);
    t.field("RearLeftWheel", &rotationset::RearLeftWheel);
    t.field("RearRightWheel", &rotationset::RearRightWheel);
    t.field("rigid", &rotationset::rigid);
    t.field("tireGrip", &rotationset::tireGrip);
    t.field("downforce", &rotationset::downforce);
    t.field("gripdown", &rotationset::gripdown);
    t.field("gripbool", &rotationset::gripbool);
    t.field("rigidbodylose", &rotationset::rigidbodylose);
    t.field("sideonbool", &rotationset::sideonbool);
    t.field("inheli", &rotationset::inheli);
    t.field("timer", &rotationset::timer);
    t.field("airTime", &rotationset::airTime);
    t.field("tiresOnGround", &rotationset::tiresOnGround);
    t.field("xVel", &rotationset::xVel);
    t.field("zVel", &rotationset::zVel);
    t.field("coin", &rotationset::coin);
    t.op("sideoffcall", &rotationset::sideoffcall);
    t.op("booloff", &rotationset::booloff);
}

// The preset is static, so creating a car sets it for every car, and the stored coin count starts
// again from zero.
void rotationset::onCreate() {
    vehiclekit::VehicleSettings::behaviourPreset = vehiclekit::BehaviourPreset::SemiArcade;
    rigid = gameObject().getComponent<physics::Rigidbody>();
    xVel = zVel = 0;
    write(world().store(), Keys::coins, 0);
}

void rotationset::onEnable() { instance = this; }

// May return null, so callers check it. The lock asks every frame, hence the flag that limits the
// message to one.
physics::Rigidbody* rotationset::body() {
    if (!rigid && !m_reportedNoBody) {
        m_reportedNoBody = true;
        world().log().debug(describe() + ": no Rigidbody (rigid); no attitude lock or grip forces");
    }
    return rigid.get();
}

// Unassigned wheels are skipped; with none assigned the car counts as airborne.
bool rotationset::anyWheelGrounded() const {
    for (const auto* wheel : {&RearLeftWheel, &RearRightWheel, &FrontLeftWheel, &FrontRightWheel})
        if (*wheel && (*wheel)->isGrounded) return true;
    return false;
}

// None clears position constraints too, not just the frozen rotation.
void rotationset::releaseConstraints() {
    if (physics::Rigidbody* rb = body()) rb->setConstraints(physics::RigidbodyConstraints::None);
}

// The lock follows wheel contact, and the wheel count comes last so that it sees the grip mode
// just decided. Zeroing the timer in locked flight is what lets the next landing settle afresh;
// with the lock off it just grows.
void rotationset::onLateUpdate() {
    if (rigidbodylose && anyWheelGrounded()) {
        if (!inheli) releaseConstraints();
        settleCount();
    } else if (rigidbodylose) {
        if (physics::Rigidbody* rb = body()) rb->setConstraints(physics::RigidbodyConstraints::FreezeRotation);
        if (!gripbool) gripdown = false;
        timer = 0;
    } else {
        settleCount();
    }
    if (gripdown) countWheels();
}

// Slow motion delays settling: at scale 0.45 the timer reads 0.45, 0.9, 1.35, so grip mode comes
// on in the third frame.
void rotationset::settleCount() {
    timer += world().time().timeScale();
    if (timer > kSettleFrom && timer < kSettleUntil && !gripbool) gripdown = true;
}

// Runs only in grip mode; otherwise the wheel count and air time keep their last values.
void rotationset::countWheels() {
    tiresOnGround = 0;
    for (const auto* wheel : {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel, &RearRightWheel})
        if (*wheel && (*wheel)->isGrounded) {
            ++tiresOnGround;
            airTime = 0;
        }
    if (tiresOnGround == 0) airTime += world().time().deltaTime();
}

void rotationset::onFixedUpdate() {
    if (!gripdown) return;
    if (physics::Rigidbody* rb = body()) applyGrip(*rb);
}

// With the defaults and a 0.02 s step, a 2 m/s skid to the right gives 5600 N to the left, and 10
// m/s forward gives 11000 N down. An air time of exactly 0.3 s gets neither branch.
void rotationset::applyGrip(physics::Rigidbody& rb) {
    const engine::Vec3 local = rb.localVelocity();
    xVel = local.x;
    zVel = local.z;
    if (tiresOnGround > 0 || airTime < kAirborneFor) {
        const float step = world().time().deltaTime();
        const engine::GameObject& car = gameObject();
        rb.addForce(car.right() * xVel * (tireGrip * kGripPerMs) * step, physics::ForceMode::Force);
        rb.addForce(car.up() * (-std::abs(zVel) * downforce) * step, physics::ForceMode::Force);
    } else if (airTime > kAirborneFor) {
        rb.addForce(rb.worldGravity() * rb.mass() * kExtraWeights, physics::ForceMode::Force);
    }
}

void rotationset::sideJump() {
    auto* car = gameObject().getComponent<vehiclekit::VehicleController>();
    if (!car) {
        world().log().debug(describe() + ": no VehicleController to read the speed from; no side jump");
        return;
    }
    // Exactly 70 does not start a jump, nor does a speed that is not a number.
    if (!(car->currentSpeed > kSideJumpSpeed)) return;
    world().time().setTimeScale(kSideJumpTimeScale);
    gripdown = false;
    rigidbodylose = true;
    sideonbool = true;
    // The delay lets the car leave the ground, as a wheel still down would end the jump at the
    // first probe. At scale 0.45 it lasts about 1.1 s of real time.
    invokeRepeating("sideoffcall", kProbeFrom, kProbeEvery, [this] { sideoffcall(); });
}

void rotationset::sideoffcall() {
    if (!anyWheelGrounded() || !sideonbool) return;
    world().log().debug("grounded");
    // Needed here because landing switches the lock off, after which the late update no longer
    // releases the rotation.
    releaseConstraints();
    sideJumpLanded();
}

void rotationset::onCollisionEnter(const engine::Contact&) {
    if (!sideonbool) return;
    world().log().debug("grounded");
    sideJumpLanded(); // the constraints stay as they are
}

// Shared end of both landing paths. Clearing sideonbool makes later probes and collisions return
// early, so the return to normal time is scheduled once per jump; its 0.8 s take about 1.8 s of
// real time at scale 0.45.
void rotationset::sideJumpLanded() {
    rigidbodylose = false;
    sideonbool = false;
    gripdown = true;
    cancelInvoke("sideoffcall");
    invoke("booloff", kTimeBackAfter, [this] { booloff(); });
}

void rotationset::booloff() { world().time().setTimeScale(1); }

} // namespace game
