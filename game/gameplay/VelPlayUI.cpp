#include "game/gameplay/VelPlayUI.h"

namespace game {

engine::Ref<VelPlayUI> VelPlayUI::inst;
bool VelPlayUI::isnextClick = false;
bool VelPlayUI::tfunction = false;

} // namespace game
