/*
 * Turns trigger contacts with tagged markers into a coin count or a moved respawn pose, hiding
 * each marker it has used.
 */
#include "game/track/LabCar.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"

namespace game {

void LabCar::reflect(engine::TypeBuilder<LabCar>& t) {
    t.field("dummy", &LabCar::dummy);
    t.field("coins", &LabCar::coins).min(0);
}

void LabCar::onTriggerEnter(const engine::Contact& c) {
    engine::GameObject* marker = c.otherObject.get();
    // A marker already hidden is ignored, so a repeated contact cannot count its coin twice.
    if (!marker || !marker->activeInHierarchy()) return;
    if (colliderTagged(c, "coin")) {
        marker->setActive(false);
        ++coins;
    } else if (colliderTagged(c, "checkpoint")) {
        if (dummy) dummy->setPositionAndRotation(marker->position(), marker->rotation());
        marker->setActive(false);
    }
}

} // namespace game
