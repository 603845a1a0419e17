/*
 * Looks the tagged object up once, at start, overwriting any stored Bostshashka. A missing object
 * or child leaves the scene unchanged and writes a debug line.
 */
#include "game/setpieces/Daxnewone.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void Daxnewone::reflect(engine::TypeBuilder<Daxnewone>& t) { t.field("Bostshashka", &Daxnewone::Bostshashka); }

void Daxnewone::onStart() {
    Bostshashka = world().findWithTag("booost");
    engine::GameObject* part = Bostshashka ? Bostshashka->child(0) : nullptr;
    if (part) part->setActive(true);
    else world().log().debug(describe() + ": no active object tagged \"booost\" with a child to show");
}

} // namespace game
