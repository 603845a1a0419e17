/*
 * Leads back to the menu scene through one bound operation.
 */
#include "game/gameplay/GameplayPlaceholder.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

void GameplayPlaceholder::reflect(engine::TypeBuilder<GameplayPlaceholder>& t) {
    t.op("Home", &GameplayPlaceholder::Home);
}

void GameplayPlaceholder::Home() {
    // Static, so the value set here is still there after the load.
    VelPlayUI::isnextClick = false;
    world().loadScene("VelUser");
}

} // namespace game
