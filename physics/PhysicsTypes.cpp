#include "physics/PhysicsTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace physics {
void registerPhysicsTypes(engine::TypeRegistry&) {}
}
