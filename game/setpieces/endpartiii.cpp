/*
 * A Player contact deactivates the drivecam object before activating endingcam; either reference
 * may be unset, and nothing here switches back.
 */
#include "game/setpieces/endpartiii.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"

namespace game {

void endpartiii::reflect(engine::TypeBuilder<endpartiii>& t) {
    t.field("drivecam", &endpartiii::drivecam);
    t.field("endingcam", &endpartiii::endingcam);
}

void endpartiii::onTriggerEnter(const engine::Contact& c) {
    if (!colliderTagged(c, "Player")) return;
    if (drivecam) drivecam->setActive(false);
    if (endingcam) endingcam->setActive(true);
}

} // namespace game
