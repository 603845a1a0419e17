#pragma once
// The UI's sprites, drawn from shapes rather than loaded from image files.
#include <string_view>

#include "frontend/ui/UiLayout.h"

struct ImDrawList;

namespace frontend {

/// Draws sprite `name` filling `r` (window px) in `colour` (ImGui's packed RGBA). Known names: the shapes ""
/// (a plain rectangle), "rounded", "panel", "button", "round"/"circle", "ring", "pedal", "steer",
/// "triangle", "backdrop" (a full-screen ground, lighter at the top), and every icon (frontend/ui/Icons.h;
/// "arrow" and "cross" for "arrow_right" and "close").
/// Returns false (drawing a rounded rectangle) for any other name.
bool drawSprite(ImDrawList& list, std::string_view name, const Rect& r, unsigned colour);

/// Whether drawSprite knows the name.
bool hasSprite(std::string_view name);

/// Whether the sprite is round, so a radial fill follows a circle rather than the rectangle.
bool spriteIsRound(std::string_view name);
/// Whether the sprite is a box (plain, rounded, button or panel): a button drawn on it gets the theme's face.
bool spriteIsBox(std::string_view name);

} // namespace frontend
