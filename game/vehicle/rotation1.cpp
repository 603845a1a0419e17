/*
 * Each frame turns the object by speed times the frame's game time about the axes switched on: at
 * speed 5, a 0.02 s frame adds 0.1 degrees per axis. With all three flags off it stays still.
 */
#include "game/vehicle/rotation1.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void rotation1::reflect(engine::TypeBuilder<rotation1>& t) {
    t.field("x", &rotation1::x);
    t.field("y", &rotation1::y);
    t.field("z", &rotation1::z);
    t.field("speed", &rotation1::speed);
}

void rotation1::onUpdate() {
    const float degrees = speed * world().time().deltaTime();
    // One rotation per axis, in this order: they do not commute.
    if (x) gameObject().rotateAxis(engine::kRight, degrees, engine::Space::Self);
    if (y) gameObject().rotateAxis(engine::kUp, degrees, engine::Space::Self);
    if (z) gameObject().rotateAxis(engine::kForward, degrees, engine::Space::Self);
}

} // namespace game
