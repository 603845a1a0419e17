/*
 * Hides the object in ani and schedules anion to show it again after a short delay; both are
 * reflected ops, so anion can also be called alone.
 */
#include "game/setpieces/delayaniplay.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr double kRestartDelay = 0.2; ///< s of game time
}

void delayaniplay::reflect(engine::TypeBuilder<delayaniplay>& t) {
    t.field("ani", &delayaniplay::ani);
    t.op("anidelaycall", &delayaniplay::anidelaycall);
    t.op("anion", &delayaniplay::anion);
}

void delayaniplay::anidelaycall() {
    if (ani) ani->setActive(false);
    invoke("anion", kRestartDelay, [this] { anion(); });
}

void delayaniplay::anion() {
    if (ani) ani->setActive(true);
}

} // namespace game
