#include "game/level/checpoint.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/gameplay/SceneRefs.h"

namespace game {

void checpoint::reflect(engine::TypeBuilder<checpoint>& t) {
    t.field("nxt", &checpoint::nxt);
    t.field("coins", &checpoint::coins);
}

void checpoint::onCreate() { refs::setActive(nxt, false); }

void checpoint::onEnable() {
    // Keep the coins where they are in the world, out of this object's reach when it is hidden.
    if (coins) coins->setParent(nullptr, true);
}

void checpoint::onDisable() { refs::setActive(nxt, true); }

} // namespace game
