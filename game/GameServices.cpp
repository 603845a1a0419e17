#include "game/GameServices.h"

#include "engine/World.h"

namespace game {
void bindWorld(engine::World&) {}
}
