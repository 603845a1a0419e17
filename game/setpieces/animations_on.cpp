/*
 * On contact with a collider tagged Player, enables each animator set in ani, skipping empty
 * entries; this class has no code to disable them again.
 */
#include "game/setpieces/animations_on.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"

namespace game {

void animations_on::reflect(engine::TypeBuilder<animations_on>& t) { t.field("ani", &animations_on::ani); }

void animations_on::onTriggerEnter(const engine::Contact& c) {
    if (!colliderTagged(c, "Player")) return;
    for (const auto& animator : ani)
        if (animator) animator->setEnabled(true);
}

} // namespace game
