/*
 * Runs a timed boost for the car that enters the trigger. Entry stores the car's body, switches
 * the effects on, locks yaw and schedules the end; each frame then pushes the body and widens the
 * camera. When the timer runs NOSDESTROY, the NOS flag drops and the same update starts narrowing
 * the camera instead.
 */
#include "game/vehicle/nos.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MotionBlur.h"
#include "game/core/ContactTag.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleCamera.h"

namespace game {

namespace {
constexpr double kBoostSeconds = 2;
constexpr float kWideDistance = 12;  ///< m: the camera widens up to here during a boost
constexpr float kNarrowDistance = 6; ///< m: and narrows back down to here afterwards
constexpr float kWidenRate = 2;      ///< m/s
constexpr float kNarrowRate = 0.25f; ///< m/s
constexpr int kBriskoNitroParts = 3;
} // namespace

void nos::reflect(engine::TypeBuilder<nos>& t) {
    t.field("boostspeed", &nos::boostspeed);
    t.field("cam", &nos::cam);
    t.field("nitroeffect", &nos::nitroeffect);
    t.field("drivecam", &nos::drivecam);
    t.op("NOSDESTROY", &nos::NOSDESTROY);
}

void nos::onTriggerEnter(const engine::Contact& c) {
    if (!colliderTagged(c, "Player")) return;
    boostedBody = c.otherObject->getComponent<physics::Rigidbody>();
    setBriskoNitro(true);
    setMotionBlur(true);
    NOS = true;
    // The effects and the timer run even if the car has no Rigidbody; only the push and the yaw
    // lock need one.
    if (nitroeffect) nitroeffect->setActive(true);
    invoke("NOSDESTROY", kBoostSeconds, [this] { NOSDESTROY(); });
    if (boostedBody) boostedBody->setConstraints(physics::RigidbodyConstraints::FreezeRotationY);
    else world().log().debug(describe() + ": " + c.otherObject->path() + " has no Rigidbody; the boost pushes nothing");
}

void nos::onUpdate() {
    const float dt = world().time().deltaTime();
    if (NOS) {
        if (boostedBody)
            boostedBody->addForce(gameObject().forward() * (static_cast<float>(boostspeed) * dt),
                                  physics::ForceMode::Acceleration);
        // Starting at 6 m, a 2 s boost widens the camera to about 10 m, short of the 12 m limit.
        // Narrowing those 4 m back at 0.25 m/s takes about 16 s.
        if (cam && cam->followDistance < kWideDistance) cam->followDistance += kWidenRate * dt;
    } else if (cam && cam->followDistance > kNarrowDistance) {
        cam->followDistance -= kNarrowRate * dt;
    }
}

void nos::NOSDESTROY() {
    if (boostedBody) boostedBody->setConstraints(physics::RigidbodyConstraints::None);
    if (nitroeffect) nitroeffect->setActive(false);
    setBriskoNitro(false);
    setMotionBlur(false);
    world().log().debug("running");
    // Ends the push and makes boosts() return false, although boostedBody still refers to the last
    // car.
    NOS = false;
}

// Handles children 0 to 2 one by one; a missing one is logged and the others are still switched.
void nos::setBriskoNitro(bool active) {
    // Looked up afresh for each part, as the effect may be swapped or hidden between them.
    for (int i = 0; i < kBriskoNitroParts; ++i) {
        engine::GameObject* brisko = world().find("brisko_nitro");
        engine::GameObject* part = brisko ? brisko->child(i) : nullptr;
        if (part) part->setActive(active);
        else world().log().debug(describe() + ": no active \"brisko_nitro\" with a child " + std::to_string(i));
    }
}

// An unset drivecam is skipped silently, while one without a MotionBlur is logged.
void nos::setMotionBlur(bool on) {
    if (!drivecam) return;
    if (auto* blur = drivecam->getComponent<engine::MotionBlur>()) blur->setEnabled(on);
    else world().log().debug(describe() + ": " + drivecam->path() + " has no MotionBlur");
}

} // namespace game
