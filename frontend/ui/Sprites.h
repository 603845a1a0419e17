#pragma once
// The UI's sprites, drawn from shapes rather than loaded from image files.
#include <string_view>

#include "frontend/ui/UiLayout.h"

struct ImDrawList;

namespace frontend {

/// Draws sprite `name` filling `r` (window px) in `colour` (ImGui's packed RGBA). Known names: "" (a plain
/// rectangle), "rounded", "panel", "button", "round"/"circle", "ring", "lock", "coin", "star", "arrow" (and
/// "arrow_left/right/up/down"), "play", "pause", "close"/"cross", "check", "restart", "home", "settings",
/// "sound", "music", "pedal", "steer", "car", "trophy", "heart", "nos", "gift", "video", "cart", "triangle".
/// Returns false (drawing a rounded rectangle) for any other name.
bool drawSprite(ImDrawList& list, std::string_view name, const Rect& r, unsigned colour);

/// Whether the sprite is round, so a radial fill follows a circle rather than the rectangle.
bool spriteIsRound(std::string_view name);

} // namespace frontend
