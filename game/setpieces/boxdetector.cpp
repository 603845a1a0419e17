/*
 * A Player contact hides the pieces and shows the particles at once, then leaves the clean-up to
 * the close routine.
 */
#include "game/setpieces/boxdetector.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"

namespace game {

void boxdetector::reflect(engine::TypeBuilder<boxdetector>& t) {
    t.field("boxpieces", &boxdetector::boxpieces);
    t.field("particles", &boxdetector::particles);
}

void boxdetector::onTriggerEnter(const engine::Contact& c) {
    if (!colliderTagged(c, "Player")) return;
    for (const auto& piece : boxpieces)
        if (piece) piece->setActive(false);
    if (particles) particles->setActive(true);
    startRoutine(close());
}

engine::Routine boxdetector::close() {
    // Real time keeps the wait at 2 s in slow motion; at time scale 0.2, game time would stretch
    // it to 10 s.
    co_await engine::waitRealtime(2);
    world().time().setTimeScale(1);
    gameObject().setActive(false);
}

} // namespace game
