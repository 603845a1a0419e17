#include "game/GameServices.h"

#include "engine/World.h"
#include "game/services/CustomAnalytics.h"

namespace game {

void bindWorld(engine::World& world) { CustomAnalytics::bind(world.services().analytics, &world.log()); }

} // namespace game
