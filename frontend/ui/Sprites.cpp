#include "frontend/ui/Sprites.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "frontend/ui/Icons.h"
#include "frontend/ui/SpriteGeometry.h"

namespace frontend {
namespace {

using namespace sprite;

void plain(ImDrawList& l, const Rect& r, ImU32 c) { l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), c); }
void rounded(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), c, std::min(side(r) * 0.3f, 18.0f + side(r) * 0.1f));
}
void panel(ImDrawList& l, const Rect& r, ImU32 c) {
    const float rounding = std::min(26.0f, side(r) * 0.1f);
    l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), c, rounding);
    // A faint light rim, brighter along the top as if lit from above.
    const float rim = std::max(1.0f, side(r) * 0.008f);
    l.AddRect(at(r, 0, 0), at(r, 1, 1), fade(IM_COL32(255, 255, 255, 255), 0.1f), rounding, 0, rim);
    l.AddLine(ImVec2(r.min.x + rounding, r.min.y + rim), ImVec2(r.max().x - rounding, r.min.y + rim),
              fade(IM_COL32(255, 255, 255, 255), 0.12f), rim);
    const ImU32 light = fade(IM_COL32(255, 255, 255, 255), 0.05f * ((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f);
    l.AddRectFilledMultiColor(ImVec2(r.min.x + rounding * 0.3f, r.min.y + rim * 2),
                              ImVec2(r.max().x - rounding * 0.3f, r.min.y + std::max(rounding, r.size.y * 0.3f)), light,
                              light, IM_COL32(255, 255, 255, 0), IM_COL32(255, 255, 255, 0));
}
/// A full-screen ground: its colour lighter at the top and deeper at the bottom, crossed by faint bands of
/// light at a slant, as a stage behind the menus.
void backdrop(ImDrawList& l, const Rect& r, ImU32 c) {
    const ImU32 top = shade(c, 1.45f), bottom = shade(c, 0.7f);
    l.AddRectFilledMultiColor(at(r, 0, 0), at(r, 1, 1), top, top, bottom, bottom);
    const ImU32 band = fade(IM_COL32(255, 255, 255, 255), 0.035f);
    for (float u : {0.52f, 0.66f, 0.74f}) {
        const float w = 0.06f + 0.05f * (u - 0.5f) * 4;
        l.AddQuadFilled(at(r, u, 0), at(r, u + w, 0), at(r, u + w - 0.35f, 1), at(r, u - 0.35f, 1), band);
    }
}
/// A rounded base in `under` with a face in `top` on it, the face as wide and rounded and ending at `faceEnd`
/// of its height, so the base shows as a lip below. The base is drawn only where the face leaves it bare and
/// under the face's lower corners, whose soft edges need it beneath them; the face takes the colour of
/// itself over the base. A see-through pedal looks as it would drawn layer on layer, for far fewer pixels.
void faceOnBase(ImDrawList& l, const Rect& r, float rounding, float faceEnd, ImU32 under, ImU32 top) {
    const float lipTop = r.min.y + r.size.y * faceEnd - rounding - 1;
    if (lipTop < r.min.y + rounding) { // too short for the corners to clear: layer on layer
        l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), under, rounding);
        l.AddRectFilled(at(r, 0, 0), at(r, 1, faceEnd), top, rounding);
        return;
    }
    l.AddRectFilled(ImVec2(r.min.x, lipTop), at(r, 1, 1), under, rounding, ImDrawFlags_RoundCornersBottom);
    l.AddRectFilled(at(r, 0, 0), at(r, 1, faceEnd), layered(under, top), rounding);
}
void button(ImDrawList& l, const Rect& r, ImU32 c) { faceOnBase(l, r, side(r) * 0.3f, 0.9f, shade(c, 0.7f), c); }
void round(ImDrawList& l, const Rect& r, ImU32 c) {
    // ImGui 1.86 has circles only: an ellipse is a polygon, clockwise on screen as its fill wants.
    const int n = 40;
    const ImVec2 k = centre(r);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / n;
        l.PathLineTo(ImVec2(k.x + std::cos(a) * r.size.x / 2, k.y + std::sin(a) * r.size.y / 2));
    }
    l.PathFillConvex(c);
}
void ring(ImDrawList& l, const Rect& r, ImU32 c) { l.AddCircle(centre(r), side(r) * 0.42f, c, 48, side(r) * 0.12f); }
void triangle(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddTriangleFilled(at(r, 0.5f, 0), at(r, 1, 1), at(r, 0, 1), c);
}
void pedal(ImDrawList& l, const Rect& r, ImU32 c) {
    faceOnBase(l, r, side(r) * 0.18f, 0.94f, shade(c, 0.72f), c);
    for (int i = 1; i < 5; ++i) {
        const float v = static_cast<float>(i) / 5.2f;
        l.AddLine(at(r, 0.22f, v), at(r, 0.78f, v), shade(c, 0.62f), std::max(2.0f, side(r) * 0.06f));
    }
}
void steer(ImDrawList& l, const Rect& r, ImU32 c) {
    const ImVec2 k = centre(r);
    const float radius = side(r) * 0.44f;
    l.AddCircle(k, radius, c, 48, side(r) * 0.1f);
    l.AddCircleFilled(k, side(r) * 0.12f, c, 24);
    for (float a : {kPi / 2, kPi * 7 / 6, -kPi / 6})
        l.AddLine(k, ImVec2(k.x + radius * std::cos(a), k.y + radius * std::sin(a)), c, side(r) * 0.08f);
}

const std::unordered_map<std::string_view, Draw>& shapes() {
    static const std::unordered_map<std::string_view, Draw> table = {
        {"", plain},      {"rounded", rounded},   {"panel", panel},       {"button", button},
        {"round", round}, {"circle", round},      {"ring", ring},         {"pedal", pedal},
        {"steer", steer}, {"triangle", triangle}, {"backdrop", backdrop},
    };
    return table;
}

/// Names the scenes used before the icons had theirs.
std::string_view iconAlias(std::string_view name) {
    if (name == "arrow") return "arrow_right";
    if (name == "cross") return "close";
    return name;
}

} // namespace

bool drawSprite(ImDrawList& list, std::string_view name, const Rect& r, unsigned colour) {
    if (auto it = shapes().find(name); it != shapes().end()) {
        it->second(list, r, colour);
        return true;
    }
    if (Draw icon = iconNamed(iconAlias(name))) {
        icon(list, r, colour);
        return true;
    }
    rounded(list, r, colour);
    return false;
}

bool hasSprite(std::string_view name) { return shapes().count(name) > 0 || iconNamed(iconAlias(name)) != nullptr; }

bool spriteIsRound(std::string_view name) {
    return name == "round" || name == "circle" || name == "coin" || name == "ring" || name == "steer";
}

bool spriteIsBox(std::string_view name) {
    return name.empty() || name == "rounded" || name == "button" || name == "panel";
}

} // namespace frontend
