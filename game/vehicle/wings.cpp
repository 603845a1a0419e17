/*
 * Advances the X angle by speed times frame time: at speed 360, a 0.02 s frame adds 7.2 degrees.
 */
#include "game/vehicle/wings.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void wings::reflect(engine::TypeBuilder<wings>& t) { t.field("speed", &wings::speed); }

void wings::onUpdate() {
    const float x = m_angles.read(gameObject()).x + world().time().deltaTime() * speed;
    m_angles.write(gameObject(), {x, 90, -90});
}

} // namespace game
