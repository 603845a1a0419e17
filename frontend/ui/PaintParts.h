#pragma once
// What UiPainter's drawing files share: an element as it is drawn this frame, colours packed for ImGui, and
// the theme's soft shadow.
#include <imgui.h>

#include "engine/math/Math.h"
#include "frontend/ui/UiMotion.h"

namespace frontend {

/// An element as it is drawn this frame: where (its rectangle after its motion), at what scale (window px
/// per layout unit), how opaque, and how far pressed and hovered.
struct Drawn {
    Rect rect;
    float scale = 1;
    float alpha = 1;
    Motion motion;
};

/// A colour for ImGui, its alpha times `alpha` and its red, green and blue times `brightness`.
ImU32 pack(const engine::Colour& c, float alpha = 1, float brightness = 1);
/// The colour half-way (by `amount`) to its own grey: how a disabled control loses its colour.
engine::Colour greyed(const engine::Colour& c, float amount);
inline ImVec2 iv(engine::Vec2 p) { return ImVec2(p.x, p.y); }

/// A soft shadow under a rounded rectangle: blurred over `spread` px, dropped `drop` px, `strength` opaque
/// at its darkest.
void softShadow(ImDrawList& list, const Rect& r, float rounding, float spread, float drop, float strength);

} // namespace frontend
