/*
 * Exposes the sun's settings by name; intensity alone has limits, from 0 to 8.
 */
#include "engine/render/Light.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Light::reflect(TypeBuilder<Light>& t) {
    t.field("colour", &Light::colour);
    t.field("intensity", &Light::intensity).range(0, 8);
    t.field("ambient", &Light::ambient);
    t.field("castShadows", &Light::castShadows);
}

} // namespace engine
