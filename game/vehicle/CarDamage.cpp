/*
 * Turns a sudden change of the car's velocity into lost health. The fixed update stores the
 * velocity before the physics step, and the collision callback compares it with the velocity after
 * contact. That works only if the sample is taken before the callbacks of the same step.
 */
#include "game/vehicle/CarDamage.h"

#include <cstdio>
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/vehicle/player_Car.h"
#include "physics/Rigidbody.h"

namespace game {

void CarDamage::reflect(engine::TypeBuilder<CarDamage>& t) {
    t.field("harmlessImpact", &CarDamage::harmlessImpact).min(0);
    t.field("healthPerImpact", &CarDamage::healthPerImpact).min(0);
}

void CarDamage::onFixedUpdate() {
    auto* body = gameObject().getComponent<physics::Rigidbody>();
    // A held car (the start, a reset, the helicopter) is moved by the game, not by a crash.
    m_sampled = body && !body->isKinematic() && body->constraints() != physics::RigidbodyConstraints::FreezeAll;
    if (m_sampled) m_before = body->velocity();
}

void CarDamage::onCollisionEnter(const engine::Contact&) {
    auto* body = gameObject().getComponent<physics::Rigidbody>();
    // A held car leaves m_sampled false, so a touch while it is being placed costs nothing.
    if (!m_sampled || !body || body->isKinematic()) return;
    m_sampled = false; // one impact a step, however many things the body struck
    // The velocity the body would have had without contact: the sample plus one step of gravity.
    const engine::Vec3 expected = m_before + body->worldGravity() * world().time().fixedDeltaTime();
    m_lastImpact = glm::length(body->velocity() - expected);
    // At 14 m/s the harm is (14 - 9) × 1.6 = 8; at or below harmlessImpact it is zero or negative
    // and the method returns.
    const float harm = (m_lastImpact - harmlessImpact) * healthPerImpact;
    if (harm <= 0) return;
    auto* record = gameObject().getComponent<player_Car>();
    if (!record || !record->carhealth) {
        if (!m_reported) world().log().debug(describe() + ": no player_Car with a health bar; impacts do no harm");
        m_reported = true;
        return;
    }
    engine::Slider& health = *record->carhealth;
    health.setValue(health.value() - harm);
    char line[96];
    std::snprintf(line, sizeof line, "car damaged: impact %.1f m/s, health %.1f", m_lastImpact, health.value());
    world().log().debug(line);
}

} // namespace game
