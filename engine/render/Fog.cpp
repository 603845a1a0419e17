/*
 * Exposes the fog settings by name, keeping both distances from going below zero.
 */
#include "engine/render/Fog.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Fog::reflect(TypeBuilder<Fog>& t) {
    t.field("colour", &Fog::colour);
    t.field("startDistance", &Fog::startDistance).min(0);
    t.field("endDistance", &Fog::endDistance).min(0);
}

} // namespace engine
