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

namespace {
constexpr float kUpright = 0.7f; ///< the up axis's height over 1 m of it: tilted less than 45 degrees
}

void CarDamage::reflect(engine::TypeBuilder<CarDamage>& t) {
    t.field("harmlessImpact", &CarDamage::harmlessImpact).min(0);
    t.field("healthPerImpact", &CarDamage::healthPerImpact).min(0);
}

float CarDamage::harmfulPart(const engine::Vec3& change) const {
    // An upright car pushed up from below has landed on its wheels: what its springs could not take, the body
    // bottoming out on a long drop, costs nothing. What the landing does to it along the road still counts.
    const engine::Vec3 up = gameObject().up();
    const float upward = glm::dot(change, up);
    if (up.y < kUpright || upward <= 0) return glm::length(change);
    return glm::length(change - up * upward);
}

void CarDamage::onFixedUpdate() {
    auto* body = gameObject().getComponent<physics::Rigidbody>();
    // A held car (the start, a reset, the helicopter) is moved by the game, not by a crash.
    m_sampled = body && !body->isKinematic() && body->constraints() != physics::RigidbodyConstraints::FreezeAll;
    if (m_sampled) m_before = body->velocity();
}

void CarDamage::onCollisionEnter(const engine::Contact&) {
    auto* body = gameObject().getComponent<physics::Rigidbody>();
    if (!m_sampled || !body || body->isKinematic()) return;
    m_sampled = false; // one impact a step, however many things the body struck
    const engine::Vec3 expected = m_before + body->worldGravity() * world().time().fixedDeltaTime();
    m_lastImpact = harmfulPart(body->velocity() - expected);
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
    char line[128];
    const engine::Vec3 at = gameObject().position();
    std::snprintf(line, sizeof line, "car damaged: impact %.1f m/s, health %.1f, at %.0f,%.0f,%.0f", m_lastImpact,
                  health.value(), at.x, at.y, at.z);
    world().log().debug(line);
}

} // namespace game
