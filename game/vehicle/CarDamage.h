#pragma once
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The car's damage model, on the root object of every drivable car beside its Rigidbody and player_Car:
/// a hard impact lowers the health bar (`player_Car.carhealth`), so a wrecked car opens the revive offer
/// through the car's health rule. The harm of an impact is the car's change of velocity in the physics step
/// in which its body struck something, beyond what gravity gave it: up to `harmlessImpact` nothing, and
/// `healthPerImpact` of health for each m/s above. Landings on the wheels do not touch the body and cost
/// nothing; a crash into a wall at 100 km/h wrecks a car from full health.
class CarDamage : public engine::Component {
public:
    float harmlessImpact = 9;     ///< m/s of velocity change at one impact that does no harm
    float healthPerImpact = 1.6f; ///< health lost per m/s of velocity change above harmlessImpact

    /// m/s: the velocity change of the last impact, harmless or not (for tests and tuning).
    float lastImpact() const { return m_lastImpact; }

    static void reflect(engine::TypeBuilder<CarDamage>& t);

protected:
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Contact& c) override;

private:
    engine::Vec3 m_before{0}; ///< m/s: the body's velocity before this step
    bool m_sampled = false;   ///< m_before was taken this step from a moving body
    float m_lastImpact = 0;
    bool m_reported = false;
};

} // namespace game
