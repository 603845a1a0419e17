#include "game/gameplay/GameplayPlaceholder.h"

#include "engine/World.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

void GameplayPlaceholder::Home() {
    VelPlayUI::isnextClick = false;
    world().loadScene("VelUser");
}

} // namespace game
