/*
 * Leans the drawn body by easing two angles toward targets worked out from the Rigidbody's change
 * of velocity since the last fixed step. Each step reads the velocity stored by the step before
 * and stores its own at the end. Only the drawn child is rotated, so the lean doesn't feed back
 * into the physics.
 */
#include "game/vehicle/BodyLean.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "physics/Rigidbody.h"

namespace game {

void BodyLean::reflect(engine::TypeBuilder<BodyLean>& t) {
    t.field("body", &BodyLean::body);
    t.field("rollPerAcceleration", &BodyLean::rollPerAcceleration).min(0);
    t.field("pitchPerAcceleration", &BodyLean::pitchPerAcceleration).min(0);
    // Limits must not be negative: std::clamp is undefined when its lower bound, -maxRoll, exceeds
    // its upper one.
    t.field("maxRoll", &BodyLean::maxRoll).range(0, 30);
    t.field("maxPitch", &BodyLean::maxPitch).range(0, 30);
    t.field("settle", &BodyLean::settle).min(0);
    t.field("roll", &BodyLean::roll);
    t.field("pitch", &BodyLean::pitch);
}

void BodyLean::onEnable() {
    m_body = gameObject().getComponent<physics::Rigidbody>();
    m_sampled = false;
}

void BodyLean::onFixedUpdate() {
    physics::Rigidbody* rb = m_body.get();
    if (!rb || !body) return;
    const float seconds = world().time().fixedDeltaTime();
    float targetRoll = 0, targetPitch = 0;
    if (m_sampled && seconds > 0 && !rb->isKinematic()) {
        // What the springs feel: the change of velocity less what gravity alone gives (zero in free fall).
        const engine::Vec3 felt = (rb->velocity() - m_before) / seconds - rb->worldGravity();
        const engine::GameObject& o = gameObject();
        targetRoll = std::clamp(glm::dot(felt, o.right()) * rollPerAcceleration, -maxRoll, maxRoll);
        // Braking at 6 m/s² gives -6 along forward, so the pitch target is 6 × 0.3 = 1.8 degrees,
        // nose down.
        targetPitch = std::clamp(-glm::dot(felt, o.forward()) * pitchPerAcceleration, -maxPitch, maxPitch);
    }
    // Exponential easing can't overshoot at any step length: settle 8 and 0.02 s close about 15%
    // of the gap.
    const float follow = 1 - std::exp(-settle * seconds);
    roll += (targetRoll - roll) * follow;
    pitch += (targetPitch - pitch) * follow;
    body->setLocalEulerAngles(engine::Vec3(pitch, 0, roll));
    m_before = rb->velocity();
    m_sampled = true;
}

} // namespace game
