// The ways out of a level that the pause, fail and completion panels share.
#include "engine/World.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

void VelPlayUI::OnHome() {
    world().audio().paused = false;
    isnextClick = false; // the menu opens at its main panel
    world().loadScene("VelUser");
}

} // namespace game
