#pragma once
// The UI's icons, drawn from shapes at any size: play, pause, home, restart, next, back, sound and music on
// and off, coins, lock, settings, gear, star, arrows and chevrons, and what the panels show besides. Their
// names are the engine's (engine::isIconName).
#include <string_view>

#include "frontend/ui/SpriteGeometry.h"

namespace frontend {

/// The icon of that name, or nullptr.
sprite::Draw iconNamed(std::string_view name);

} // namespace frontend
