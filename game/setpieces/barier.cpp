/*
 * A contact tagged Player enables the object's Animator and schedules animatoroff; both directions
 * go through enableAnimator, which only logs when the object has no Animator.
 */
#include "game/setpieces/barier.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"

namespace game {

namespace {
constexpr double kRunSeconds = 8;
}

void barier::reflect(engine::TypeBuilder<barier>& t) { t.op("animatoroff", &barier::animatoroff); }

void barier::onTriggerEnter(const engine::Contact& c) {
    if (!colliderTagged(c, "Player")) return;
    enableAnimator(true);
    // Earlier pending calls stay: entries at 0 s and 5 s give switch-offs at 8 s and 13 s.
    invoke("animatoroff", kRunSeconds, [this] { animatoroff(); });
}

void barier::animatoroff() { enableAnimator(false); }

void barier::enableAnimator(bool on) {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(on);
    else world().log().debug(describe() + ": no Animator on this object");
}

} // namespace game
