/*
 * Adds the car's speed times the time scale to the wheel's Y angle each frame, so 60 km/h at scale
 * 1 turns it 60 degrees. Without a car, angle and splashes stay as they are.
 */
#include "game/vehicle/tirerotation.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "vehiclekit/VehicleController.h"

namespace game {

namespace {
constexpr float kSplashSpeed = 5; ///< km/h: splashes show above this
}

void tirerotation::reflect(engine::TypeBuilder<tirerotation>& t) {
    t.field("rotation", &tirerotation::rotation);
    t.field("ins", &tirerotation::ins);
    t.field("splashes", &tirerotation::splashes);
}

void tirerotation::onUpdate() {
    if (!ins) return;
    const float speed = ins->currentSpeed;
    const float y = m_angles.read(gameObject()).y + world().time().timeScale() * speed;
    m_angles.write(gameObject(), {rotation.x, y, rotation.z});
    if (splashes) splashes->setActive(speed > kSplashSpeed);
}

// Updates stop once disabled, so splashes are hidden here.
void tirerotation::onDisable() {
    if (splashes) splashes->setActive(false);
}

} // namespace game
