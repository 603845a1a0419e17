#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {
void registerGameTypes(engine::TypeRegistry&) {}
}
