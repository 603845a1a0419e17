/*
 * Switches a car's particle emitters and shakes its cameras from what the physics did in the last
 * step. While the car drives, each fixed step handles tyre smoke, landings and the boost flame,
 * and only then stores the velocity for the next step. The collision callback uses that stored
 * velocity to judge an impact. When the car is held, the smoke and flame stop and the sample and
 * air time are dropped, so that moving it isn't taken for braking or a landing.
 */
#include "game/vehicle/CarEffects.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/nos.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleCamera.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace game {

namespace {
constexpr float kLandingAir = 0.3f;   ///< s in the air before touching down is a landing (not a bump)
constexpr float kBrakingSpeed = 5.5f; ///< m/s (20 km/h): below it braking raises no smoke
constexpr float kFullShake = 10;      ///< m/s above landingFrom that shakes the camera in full

// Accepts an empty emitter and writes the flag only when it changes.
void setEmitting(engine::ParticleEmitter* e, bool on) {
    if (e && e->emitting != on) e->emitting = on;
}
} // namespace

void CarEffects::reflect(engine::TypeBuilder<CarEffects>& t) {
    t.field("smoke", &CarEffects::smoke);
    t.field("sparks", &CarEffects::sparks);
    t.field("flame", &CarEffects::flame);
    t.field("skidFrom", &CarEffects::skidFrom).min(0);
    t.field("brakeFrom", &CarEffects::brakeFrom).min(0);
    t.field("sparksFrom", &CarEffects::sparksFrom).min(0);
    t.field("landingFrom", &CarEffects::landingFrom).min(0);
    t.field("landing", &CarEffects::landing);
    t.field("landings", &CarEffects::landings);
    t.field("boosting", &CarEffects::boosting);
}

void CarEffects::onEnable() {
    m_car = gameObject().getComponent<vehiclekit::VehicleController>();
    m_sampled = false;
    m_airborne = 0;
    stopAll();
}

// Sparks are left out because they are fired as single bursts, not kept streaming.
void CarEffects::stopAll() {
    for (auto& s : smoke) setEmitting(s.get(), false);
    setEmitting(flame.get(), false);
    boosting = false;
}

void CarEffects::onFixedUpdate() {
    vehiclekit::VehicleController* car = m_car.get();
    physics::Rigidbody* body = car ? car->body() : nullptr;
    if (!body || !car->driving()) { // a held car (the start, a reset, the helicopter) throws nothing
        stopAll();
        m_sampled = false;
        m_airborne = 0;
        return;
    }
    const float seconds = world().time().fixedDeltaTime();
    smokeTyres(*car, seconds);
    watchLanding(*car, seconds);
    boosting = boostedNow();
    setEmitting(flame.get(), boosting);
    // Must come after smokeTyres and watchLanding, which both need the velocity of the step
    // before.
    m_before = body->velocity();
    m_sampled = true;
}

void CarEffects::smokeTyres(const vehiclekit::VehicleController& car, float seconds) {
    const engine::Vec3 forward = gameObject().forward();
    const float speedBefore = glm::dot(m_before, forward), speedNow = glm::dot(car.body()->velocity(), forward);
    // Slowing down in the direction of travel, either way.
    const float slowing = (std::abs(speedBefore) - std::abs(speedNow)) / std::max(seconds, 1e-4f);
    const bool braking = m_sampled && std::abs(speedNow) > kBrakingSpeed && slowing > brakeFrom;
    const std::vector<vehiclekit::VehicleWheel*> wheels = car.wheels();
    for (std::size_t i = 0; i < smoke.size(); ++i) {
        // An emitter with no wheel at its index gets null and stays off.
        const vehiclekit::VehicleWheel* w = i < wheels.size() ? wheels[i] : nullptr;
        const bool grounded = w && w->isGrounded;
        // Braking makes every grounded wheel smoke, while slip makes only the sliding wheel smoke.
        setEmitting(smoke[i].get(), grounded && (braking || w->slip > skidFrom));
    }
}

// Adds up the time with no wheel on the ground and judges the landing on the first step in which
// one touches.
void CarEffects::watchLanding(const vehiclekit::VehicleController& car, float seconds) {
    bool grounded = false;
    for (const vehiclekit::VehicleWheel* w : car.wheels()) grounded = grounded || (w && w->isGrounded);
    if (!grounded) {
        m_airborne += seconds;
        return;
    }
    if (m_airborne >= kLandingAir && m_sampled) {
        // Uses the speed before the step, since the contact may already have stopped the fall. It
        // is measured along the car's own up axis, and moving away from the ground counts as 0.
        const float speed = std::max(0.0f, -glm::dot(m_before, gameObject().up()));
        if (speed >= landingFrom) {
            landing = speed;
            ++landings;
            // With landingFrom 3, a landing at 8 m/s shakes at 0.5 and one at 13 m/s at 1.
            shakeCameras((speed - landingFrom) / kFullShake);
        }
        if (speed >= sparksFrom && sparks) sparks->burstNow();
    }
    // Short hops are cleared too, so several bumps never add up to one landing.
    m_airborne = 0;
}

void CarEffects::shakeCameras(float strength) {
    for (engine::Component* c : world().findComponents(typeid(vehiclekit::VehicleCamera))) {
        auto* camera = static_cast<vehiclekit::VehicleCamera*>(c);
        // Cameras following another car are left alone.
        if (camera->followTarget.get() == m_car.get()) camera->shake(strength);
    }
}

bool CarEffects::boostedNow() const {
    const physics::Rigidbody* body = m_car ? m_car->body() : nullptr;
    for (engine::Component* c : world().findComponents(typeid(nos)))
        if (static_cast<const nos*>(c)->boosts(body)) return true;
    return false;
}

void CarEffects::onCollisionEnter(const engine::Contact&) {
    physics::Rigidbody* body = m_car ? m_car->body() : nullptr;
    if (!m_sampled || !body || body->isKinematic() || !sparks) return;
    const engine::Vec3 expected = m_before + body->worldGravity() * world().time().fixedDeltaTime();
    // Subtracting the gravity step leaves only the velocity change that the contact caused.
    if (glm::length(body->velocity() - expected) >= sparksFrom) sparks->burstNow();
}

} // namespace game
