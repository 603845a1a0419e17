/*
 * Tests the player's car on each stay contact and completes the level at the first one where it is
 * slow enough.
 */
#include "game/level/FinishLine.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"
#include "game/level/DaxParkingbarScrip.h"
#include "physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kKmh = 3.6f;
}

void FinishLine::reflect(engine::TypeBuilder<FinishLine>& t) {
    t.field("stoppedBelow", &FinishLine::stoppedBelow).min(0);
}

void FinishLine::onTriggerStay(const engine::Contact& c) {
    if (m_done || !colliderTagged(c, "Player")) return;
    const auto* body = dynamic_cast<const physics::Rigidbody*>(c.otherBody.get());
    // The factor 3.6 turns m/s into km/h: with the default 0.5, a car at 0.2 m/s (0.72) keeps
    // waiting.
    if (body && glm::length(body->velocity()) * kKmh >= stoppedBelow) return;
    m_done = true;
    if (!DaxParkingbarScrip::inst) {
        world().log().debug(describe() + ": no DaxParkingbarScrip in the scene; the level is not completed");
        return;
    }
    DaxParkingbarScrip::inst->completecond();
}

} // namespace game
