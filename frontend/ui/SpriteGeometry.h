#pragma once
// What the generated sprites and icons are drawn with: points of a rectangle as fractions of it, squares
// inside it, and shades of a colour for details.
#include <algorithm>
#include <imgui.h>

#include "frontend/ui/UiLayout.h"

namespace frontend::sprite {

/// Draws one sprite or icon filling a rectangle (window px) in a colour (ImGui's packed RGBA).
using Draw = void (*)(ImDrawList&, const Rect&, ImU32);

inline constexpr float kPi = 3.14159265f;

inline ImVec2 at(const Rect& r, float u, float v) { return ImVec2(r.min.x + u * r.size.x, r.min.y + v * r.size.y); }
inline float side(const Rect& r) { return std::min(r.size.x, r.size.y); }
inline ImVec2 centre(const Rect& r) { return at(r, 0.5f, 0.5f); }
/// A darker (f < 1) or lighter (f > 1) shade of the same colour, its alpha kept.
inline ImU32 shade(ImU32 c, float f) {
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(std::min(1.0f, v.x * f), std::min(1.0f, v.y * f), std::min(1.0f, v.z * f), v.w));
}
/// The colour with its alpha times `a`.
inline ImU32 fade(ImU32 c, float a) {
    const float alpha = static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) * std::clamp(a, 0.0f, 1.0f);
    return (c & ~IM_COL32_A_MASK) | (static_cast<ImU32>(alpha + 0.5f) << IM_COL32_A_SHIFT);
}
/// The one colour that covers as `top` blended over `under` does: a shape drawn in it stands for both layers
/// of a face on its base, so a software renderer blends its pixels once instead of twice.
inline ImU32 layered(ImU32 under, ImU32 top) {
    const ImVec4 u = ImGui::ColorConvertU32ToFloat4(under), t = ImGui::ColorConvertU32ToFloat4(top);
    const float alpha = t.w + u.w * (1 - t.w);
    if (alpha <= 0) return top;
    auto mix = [&](float cu, float ct) { return (ct * t.w + cu * u.w * (1 - t.w)) / alpha; };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(mix(u.x, t.x), mix(u.y, t.y), mix(u.z, t.z), alpha));
}
/// A square of side `s` (a fraction of the rectangle's shorter side) in the rectangle's centre.
inline Rect square(const Rect& r, float s = 1) {
    const float d = side(r) * s;
    const ImVec2 c = centre(r);
    return Rect{engine::Vec2(c.x - d / 2, c.y - d / 2), engine::Vec2(d, d)};
}

} // namespace frontend::sprite
