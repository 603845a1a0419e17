#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace physics {
class Rigidbody;
}

namespace game {

/// Leans a car's visible body on its springs, on the root object beside its Rigidbody: it rolls toward the
/// outside of a corner and dips its nose under braking (lifts it when pulling away), as far as the car's
/// acceleration asks, eased so that it settles like a sprung body. Only `body` (the drawn parts) turns: the
/// physics body, its collider and the wheels never do. In the air the body eases back level.
class BodyLean : public engine::Component {
public:
    engine::Ref<engine::GameObject> body; ///< the drawn body, a child of the root with no collider
    float rollPerAcceleration = 0.35f;    ///< degrees of roll per m/s² across the car
    float pitchPerAcceleration = 0.3f;    ///< degrees of pitch per m/s² along it
    float maxRoll = 4;                    ///< degrees
    float maxPitch = 3;                   ///< degrees
    float settle = 8;                     ///< 1/s: how fast the lean follows

    /// Read: the lean now, degrees (roll positive: the right side up; pitch positive: the nose down).
    float roll = 0;
    float pitch = 0;

    static void reflect(engine::TypeBuilder<BodyLean>& t);

protected:
    void onEnable() override;
    void onFixedUpdate() override;

private:
    engine::Ref<physics::Rigidbody> m_body;
    engine::Vec3 m_before{0}; ///< m/s: the body's velocity before this step
    bool m_sampled = false;
};

} // namespace game
