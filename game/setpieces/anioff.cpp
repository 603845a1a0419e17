/*
 * Switches off the Animator found on its own object when the reflected op anioffcall runs.
 */
#include "game/setpieces/anioff.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void anioff::reflect(engine::TypeBuilder<anioff>& t) {
    t.field("lvl", &anioff::lvl);
    t.field("offgameobject", &anioff::offgameobject);
    t.op("anioffcall", &anioff::anioffcall);
}

void anioff::anioffcall() {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(false);
    else world().log().debug(describe() + ": no Animator on this object");
    // Does not depend on the Animator above: the other object is hidden even if this one had
    // nothing to stop.
    if (lvl && offgameobject) offgameobject->setActive(false);
}

} // namespace game
