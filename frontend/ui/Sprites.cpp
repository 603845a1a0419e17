#include "frontend/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <string>
#include <unordered_map>

namespace frontend {
namespace {

using Draw = void (*)(ImDrawList&, const Rect&, ImU32);

constexpr float kPi = 3.14159265f;

ImVec2 at(const Rect& r, float u, float v) { return ImVec2(r.min.x + u * r.size.x, r.min.y + v * r.size.y); }
float side(const Rect& r) { return std::min(r.size.x, r.size.y); }
ImVec2 centre(const Rect& r) { return at(r, 0.5f, 0.5f); }
/// A darker shade of the same colour, for details drawn on the sprite.
ImU32 shade(ImU32 c, float f) {
    ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(v.x * f, v.y * f, v.z * f, v.w));
}
/// A square of side `s` (fraction of the rect's shorter side) in the rect's centre.
Rect square(const Rect& r, float s = 1) {
    float d = side(r) * s;
    ImVec2 c = centre(r);
    return Rect{engine::Vec2(c.x - d / 2, c.y - d / 2), engine::Vec2(d, d)};
}

void plain(ImDrawList& l, const Rect& r, ImU32 c) { l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), c); }
void rounded(ImDrawList& l, const Rect& r, ImU32 c) { l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), c, side(r) * 0.22f); }
void panel(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), c, std::min(24.0f, side(r) * 0.1f));
    l.AddRect(at(r, 0, 0), at(r, 1, 1), shade(c, 0.6f), std::min(24.0f, side(r) * 0.1f), 0,
              std::max(1.0f, side(r) * 0.015f));
}
void button(ImDrawList& l, const Rect& r, ImU32 c) {
    float rounding = side(r) * 0.3f;
    l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), shade(c, 0.7f), rounding);
    l.AddRectFilled(at(r, 0, 0), at(r, 1, 0.9f), c, rounding);
}
void round(ImDrawList& l, const Rect& r, ImU32 c) {
    // ImGui 1.86 has circles only: an ellipse is a polygon, clockwise on screen as its fill wants.
    const int n = 40;
    ImVec2 k = centre(r);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / n;
        l.PathLineTo(ImVec2(k.x + std::cos(a) * r.size.x / 2, k.y + std::sin(a) * r.size.y / 2));
    }
    l.PathFillConvex(c);
}
void ring(ImDrawList& l, const Rect& r, ImU32 c) { l.AddCircle(centre(r), side(r) * 0.42f, c, 48, side(r) * 0.12f); }
void coin(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddCircleFilled(centre(r), side(r) * 0.5f, shade(c, 0.75f), 40);
    l.AddCircleFilled(centre(r), side(r) * 0.4f, c, 40);
    l.AddRectFilled(at(square(r), 0.44f, 0.25f), at(square(r), 0.56f, 0.75f), shade(c, 0.75f), side(r) * 0.04f);
}
void star(ImDrawList& l, const Rect& r, ImU32 c) {
    ImVec2 k = centre(r);
    float outer = side(r) * 0.5f, inner = outer * 0.45f;
    for (int i = 0; i < 5; ++i) {
        float a0 = -kPi / 2 + i * 2 * kPi / 5, a1 = a0 + kPi / 5, am = a0 - kPi / 5;
        ImVec2 tip(k.x + outer * std::cos(a0), k.y + outer * std::sin(a0));
        ImVec2 left(k.x + inner * std::cos(am), k.y + inner * std::sin(am));
        ImVec2 right(k.x + inner * std::cos(a1), k.y + inner * std::sin(a1));
        l.AddTriangleFilled(k, left, tip, c);
        l.AddTriangleFilled(k, tip, right, c);
    }
}
/// An arrow pointing along (dx, dy).
void arrowTo(ImDrawList& l, const Rect& rect, ImU32 c, float dx, float dy) {
    Rect r = square(rect, 0.9f);
    ImVec2 k = centre(r);
    float s = side(r) / 2;
    auto p = [&](float along, float across) {
        return ImVec2(k.x + (dx * along - dy * across) * s, k.y + (dy * along + dx * across) * s);
    };
    l.AddTriangleFilled(p(1, 0), p(0.1f, -0.8f), p(0.1f, 0.8f), c);
    // The shaft meets the head without overlapping it, so a see-through colour stays even.
    l.AddQuadFilled(p(0.1f, -0.3f), p(0.1f, 0.3f), p(-0.9f, 0.3f), p(-0.9f, -0.3f), c);
}
void arrowRight(ImDrawList& l, const Rect& r, ImU32 c) { arrowTo(l, r, c, 1, 0); }
void arrowLeft(ImDrawList& l, const Rect& r, ImU32 c) { arrowTo(l, r, c, -1, 0); }
void arrowUp(ImDrawList& l, const Rect& r, ImU32 c) { arrowTo(l, r, c, 0, -1); }
void arrowDown(ImDrawList& l, const Rect& r, ImU32 c) { arrowTo(l, r, c, 0, 1); }
void play(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.8f);
    l.AddTriangleFilled(at(s, 0.15f, 0), at(s, 1, 0.5f), at(s, 0.15f, 1), c);
}
void triangle(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddTriangleFilled(at(r, 0.5f, 0), at(r, 1, 1), at(r, 0, 1), c);
}
void pause(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.8f);
    l.AddRectFilled(at(s, 0.15f, 0.05f), at(s, 0.4f, 0.95f), c, side(s) * 0.05f);
    l.AddRectFilled(at(s, 0.6f, 0.05f), at(s, 0.85f, 0.95f), c, side(s) * 0.05f);
}
void cross(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.75f);
    float w = side(s) * 0.18f;
    l.AddLine(at(s, 0, 0), at(s, 1, 1), c, w);
    l.AddLine(at(s, 1, 0), at(s, 0, 1), c, w);
}
void check(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.8f);
    ImVec2 pts[] = {at(s, 0.05f, 0.55f), at(s, 0.38f, 0.88f), at(s, 0.95f, 0.15f)};
    l.AddPolyline(pts, 3, c, 0, side(s) * 0.16f);
}
void restart(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.8f);
    ImVec2 k = centre(s);
    float radius = side(s) * 0.4f;
    l.PathArcTo(k, radius, -kPi * 0.35f, kPi * 1.35f, 32);
    l.PathStroke(c, 0, side(s) * 0.14f);
    ImVec2 end(k.x + radius * std::cos(-kPi * 0.35f), k.y + radius * std::sin(-kPi * 0.35f));
    float a = side(s) * 0.22f;
    l.AddTriangleFilled(ImVec2(end.x - a, end.y - a * 0.6f), ImVec2(end.x + a, end.y - a * 0.4f),
                        ImVec2(end.x, end.y + a), c);
}
void home(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.85f);
    l.AddTriangleFilled(at(s, 0.5f, 0.02f), at(s, 1, 0.5f), at(s, 0, 0.5f), c);
    l.AddRectFilled(at(s, 0.15f, 0.48f), at(s, 0.85f, 0.98f), c);
    l.AddRectFilled(at(s, 0.42f, 0.65f), at(s, 0.58f, 0.98f), shade(c, 0.5f));
}
void settings(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.9f);
    ImVec2 k = centre(s);
    float radius = side(s) * 0.32f;
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        ImVec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        float t = side(s) * 0.08f, out = side(s) * 0.48f;
        l.AddQuadFilled(ImVec2(k.x + d.x * radius - n.x * t, k.y + d.y * radius - n.y * t),
                        ImVec2(k.x + d.x * out - n.x * t, k.y + d.y * out - n.y * t),
                        ImVec2(k.x + d.x * out + n.x * t, k.y + d.y * out + n.y * t),
                        ImVec2(k.x + d.x * radius + n.x * t, k.y + d.y * radius + n.y * t), c);
    }
    l.AddCircleFilled(k, radius + 1, c, 32);
    l.AddCircleFilled(k, radius * 0.45f, shade(c, 0.4f), 24);
}
void sound(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.85f);
    l.AddRectFilled(at(s, 0.05f, 0.35f), at(s, 0.3f, 0.65f), c);
    l.AddTriangleFilled(at(s, 0.2f, 0.5f), at(s, 0.55f, 0.05f), at(s, 0.55f, 0.95f), c);
    ImVec2 k = at(s, 0.55f, 0.5f);
    for (float radius : {0.2f, 0.38f}) {
        l.PathArcTo(k, side(s) * radius, -kPi / 4, kPi / 4, 12);
        l.PathStroke(c, 0, side(s) * 0.07f);
    }
}
void music(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.85f);
    l.AddCircleFilled(at(s, 0.25f, 0.8f), side(s) * 0.15f, c);
    l.AddCircleFilled(at(s, 0.75f, 0.7f), side(s) * 0.15f, c);
    l.AddRectFilled(at(s, 0.33f, 0.15f), at(s, 0.4f, 0.8f), c);
    l.AddRectFilled(at(s, 0.83f, 0.05f), at(s, 0.9f, 0.7f), c);
    l.AddQuadFilled(at(s, 0.33f, 0.15f), at(s, 0.9f, 0.05f), at(s, 0.9f, 0.2f), at(s, 0.33f, 0.3f), c);
}
void lock(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.85f);
    l.PathArcTo(at(s, 0.5f, 0.42f), side(s) * 0.25f, kPi, 2 * kPi, 16);
    l.PathStroke(c, 0, side(s) * 0.1f);
    l.AddRectFilled(at(s, 0.15f, 0.42f), at(s, 0.85f, 0.98f), c, side(s) * 0.08f);
    l.AddCircleFilled(at(s, 0.5f, 0.65f), side(s) * 0.08f, shade(c, 0.35f));
}
void pedal(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddRectFilled(at(r, 0, 0), at(r, 1, 1), c, side(r) * 0.15f);
    for (int i = 1; i < 5; ++i) {
        float v = i / 5.0f;
        l.AddLine(at(r, 0.2f, v), at(r, 0.8f, v), shade(c, 0.6f), std::max(2.0f, side(r) * 0.06f));
    }
}
void steer(ImDrawList& l, const Rect& r, ImU32 c) {
    ImVec2 k = centre(r);
    float radius = side(r) * 0.44f;
    l.AddCircle(k, radius, c, 48, side(r) * 0.1f);
    l.AddCircleFilled(k, side(r) * 0.12f, c, 24);
    for (float a : {kPi / 2, kPi * 7 / 6, -kPi / 6})
        l.AddLine(k, ImVec2(k.x + radius * std::cos(a), k.y + radius * std::sin(a)), c, side(r) * 0.08f);
}
void car(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddRectFilled(at(r, 0.02f, 0.45f), at(r, 0.98f, 0.78f), c, side(r) * 0.1f);
    l.AddQuadFilled(at(r, 0.22f, 0.45f), at(r, 0.32f, 0.18f), at(r, 0.7f, 0.18f), at(r, 0.82f, 0.45f), c);
    for (float u : {0.25f, 0.75f}) {
        l.AddCircleFilled(at(r, u, 0.8f), side(r) * 0.17f, shade(c, 0.25f), 20);
        l.AddCircleFilled(at(r, u, 0.8f), side(r) * 0.07f, shade(c, 0.8f), 12);
    }
}
void trophy(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.9f);
    l.AddRectFilled(at(s, 0.2f, 0.05f), at(s, 0.8f, 0.2f), c);
    l.PathArcTo(at(s, 0.5f, 0.2f), side(s) * 0.3f, 0, kPi, 16);
    l.PathFillConvex(c);
    l.AddRectFilled(at(s, 0.44f, 0.45f), at(s, 0.56f, 0.8f), c);
    l.AddRectFilled(at(s, 0.25f, 0.8f), at(s, 0.75f, 0.95f), c);
}
void heart(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.9f);
    l.AddCircleFilled(at(s, 0.3f, 0.33f), side(s) * 0.23f, c, 24);
    l.AddCircleFilled(at(s, 0.7f, 0.33f), side(s) * 0.23f, c, 24);
    l.AddTriangleFilled(at(s, 0.08f, 0.42f), at(s, 0.92f, 0.42f), at(s, 0.5f, 0.92f), c);
}
void nos(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.9f);
    l.AddRectFilled(at(s, 0.3f, 0.25f), at(s, 0.7f, 0.95f), c, side(s) * 0.15f);
    l.AddRectFilled(at(s, 0.42f, 0.05f), at(s, 0.58f, 0.25f), shade(c, 0.7f));
    l.AddTriangleFilled(at(s, 0.5f, 0.35f), at(s, 0.62f, 0.6f), at(s, 0.38f, 0.6f), shade(c, 0.4f));
}
void gift(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.85f);
    l.AddRectFilled(at(s, 0.05f, 0.3f), at(s, 0.95f, 0.95f), c);
    l.AddRectFilled(at(s, 0.43f, 0.3f), at(s, 0.57f, 0.95f), shade(c, 0.6f));
    l.AddRectFilled(at(s, 0, 0.25f), at(s, 1, 0.4f), shade(c, 0.8f));
}
void video(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.85f);
    l.AddRectFilled(at(s, 0.02f, 0.2f), at(s, 0.7f, 0.8f), c, side(s) * 0.08f);
    l.AddTriangleFilled(at(s, 0.72f, 0.5f), at(s, 0.98f, 0.25f), at(s, 0.98f, 0.75f), c);
}
void cart(ImDrawList& l, const Rect& r, ImU32 c) {
    Rect s = square(r, 0.85f);
    l.AddQuadFilled(at(s, 0.15f, 0.2f), at(s, 0.95f, 0.2f), at(s, 0.85f, 0.6f), at(s, 0.25f, 0.6f), c);
    l.AddLine(at(s, 0, 0.08f), at(s, 0.15f, 0.2f), c, side(s) * 0.07f);
    l.AddCircleFilled(at(s, 0.32f, 0.82f), side(s) * 0.09f, c);
    l.AddCircleFilled(at(s, 0.78f, 0.82f), side(s) * 0.09f, c);
}

const std::unordered_map<std::string, Draw>& table() {
    static const std::unordered_map<std::string, Draw> sprites = {
        {"", plain},
        {"rounded", rounded},
        {"panel", panel},
        {"button", button},
        {"round", round},
        {"circle", round},
        {"ring", ring},
        {"lock", lock},
        {"coin", coin},
        {"star", star},
        {"arrow", arrowRight},
        {"arrow_right", arrowRight},
        {"arrow_left", arrowLeft},
        {"arrow_up", arrowUp},
        {"arrow_down", arrowDown},
        {"play", play},
        {"pause", pause},
        {"close", cross},
        {"cross", cross},
        {"check", check},
        {"restart", restart},
        {"home", home},
        {"settings", settings},
        {"sound", sound},
        {"music", music},
        {"pedal", pedal},
        {"steer", steer},
        {"car", car},
        {"trophy", trophy},
        {"heart", heart},
        {"nos", nos},
        {"gift", gift},
        {"video", video},
        {"cart", cart},
        {"triangle", triangle},
    };
    return sprites;
}

} // namespace

bool drawSprite(ImDrawList& list, std::string_view name, const Rect& r, unsigned colour) {
    auto& sprites = table();
    auto it = sprites.find(std::string(name));
    if (it == sprites.end()) {
        rounded(list, r, colour);
        return false;
    }
    it->second(list, r, colour);
    return true;
}

bool spriteIsRound(std::string_view name) {
    return name == "round" || name == "circle" || name == "coin" || name == "ring" || name == "steer";
}

} // namespace frontend
