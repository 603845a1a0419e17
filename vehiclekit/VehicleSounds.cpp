#include "vehiclekit/VehicleSounds.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace vehiclekit {

namespace {
constexpr float kThumpGap = 0.15f;  ///< s: one impact heard as one thump, not one per contact
constexpr float kLandingAir = 0.3f; ///< s in the air before touching down is a landing (not a bump)
constexpr float kSquealRate = 12;   ///< 1/s: how fast the squeal follows the slide, so it does not chatter
constexpr float kSilent = 0.02f;    ///< squeal below which the source stops

/// 0 at or below from, 1 at or above full, linear between.
float share(float value, float from, float full) {
    if (!(value > from)) return 0;
    return full > from ? std::min(1.0f, (value - from) / (full - from)) : 1.0f;
}
} // namespace

void VehicleSounds::reflect(engine::TypeBuilder<VehicleSounds>& t) {
    t.field("engine", &VehicleSounds::engine);
    t.field("skid", &VehicleSounds::skid);
    t.field("impact", &VehicleSounds::impact);
    t.field("notePitch", &VehicleSounds::notePitch).range(0.1, 3);
    t.field("skidFrom", &VehicleSounds::skidFrom).min(0);
    t.field("skidFull", &VehicleSounds::skidFull).min(0);
    t.field("skidVolume", &VehicleSounds::skidVolume).range(0, 1);
    t.field("impactFrom", &VehicleSounds::impactFrom).min(0);
    t.field("impactFull", &VehicleSounds::impactFull).min(0);
    t.field("squeal", &VehicleSounds::squeal);
    t.field("lastImpact", &VehicleSounds::lastImpact);
}

void VehicleSounds::onEnable() {
    m_car = gameObject().getComponent<VehicleController>();
    m_sampled = false;
    m_airborne = 0;
}

void VehicleSounds::onFixedUpdate() {
    VehicleController* car = m_car.get();
    physics::Rigidbody* body = car ? car->body() : nullptr;
    const float seconds = world().time().fixedDeltaTime();
    m_sinceThump += seconds;
    if (engine) engine->setPitch(notePitch); // the controller scales it by the revs
    if (!body || !car->driving()) {
        tuneSkid(0, 1); // a held car (the start, a reset, the helicopter) slides on nothing
        m_sampled = false;
        m_airborne = 0;
        return;
    }
    float slide = 0;
    for (VehicleWheel* w : car->wheels())
        if (w && w->isGrounded) slide = std::max(slide, w->slip);
    tuneSkid(slide, seconds);
    hearLanding(*car, seconds);
    m_before = body->velocity();
    m_sampled = true;
}

void VehicleSounds::tuneSkid(float slide, float seconds) {
    const float target = share(slide, skidFrom, skidFull);
    squeal += (target - squeal) * std::min(1.0f, seconds * kSquealRate);
    if (target == 0 && squeal < kSilent) squeal = 0;
    if (!skid) return;
    if (squeal == 0) {
        if (skid->isPlaying()) skid->stop();
        return;
    }
    skid->setVolume(skidVolume * squeal);
    skid->setPitch(0.9f + 0.25f * squeal); // its pitch scale is the controller's, 1 for all but the engine
    if (!skid->isPlaying()) skid->play();
}

void VehicleSounds::hearLanding(const VehicleController& car, float seconds) {
    bool grounded = false;
    for (VehicleWheel* w : car.wheels()) grounded = grounded || (w && w->isGrounded);
    if (!grounded) {
        m_airborne += seconds;
        return;
    }
    // The wheels touched down in the last step: m_before is the velocity the car came down with.
    if (m_airborne >= kLandingAir && m_sampled) thump(std::max(0.0f, -glm::dot(m_before, gameObject().up())));
    m_airborne = 0;
}

void VehicleSounds::onCollisionEnter(const engine::Contact&) {
    VehicleController* car = m_car.get();
    physics::Rigidbody* body = car ? car->body() : nullptr;
    if (!m_sampled || !body || body->isKinematic()) return;
    m_sampled = false; // one impact a step, however many things the body struck
    const engine::Vec3 expected = m_before + body->worldGravity() * world().time().fixedDeltaTime();
    thump(glm::length(body->velocity() - expected));
}

void VehicleSounds::thump(float speed) {
    lastImpact = speed;
    const float loudness = share(speed, impactFrom, impactFull);
    if (loudness == 0 || !impact || m_sinceThump < kThumpGap) return;
    m_sinceThump = 0;
    impact->playOneShot(impact->clip, loudness);
}

} // namespace vehiclekit
