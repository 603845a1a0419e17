#include "frontend/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <imgui.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/ui/Fonts.h"
#include "frontend/ui/Sprites.h"
#include "frontend/ui/UiInput.h"

namespace frontend {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLineHeight = 1.15f; ///< of a text line, times its size

ImU32 pack(const engine::Colour& c, float alphaScale = 1, float brightness = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.r * brightness, c.g * brightness, c.b * brightness, std::clamp(c.a * alphaScale, 0.0f, 1.0f)));
}
ImVec2 v(engine::Vec2 p) { return ImVec2(p.x, p.y); }

/// A pie from twelve o'clock, clockwise, over `amount` of a turn, inside the rectangle or its ellipse.
void radialFill(ImDrawList& list, const Rect& r, float amount, bool round, ImU32 colour) {
    const ImVec2 k(r.min.x + r.size.x / 2, r.min.y + r.size.y / 2);
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
    auto edge = [&](float a) {
        float dx = std::sin(a), dy = -std::cos(a);
        if (round) return ImVec2(k.x + dx * r.size.x / 2, k.y + dy * r.size.y / 2);
        // Out to the rectangle's border along the ray.
        float tx = std::abs(dx) > 1e-6f ? (r.size.x / 2) / std::abs(dx) : 1e9f;
        float ty = std::abs(dy) > 1e-6f ? (r.size.y / 2) / std::abs(dy) : 1e9f;
        float t = std::min(tx, ty);
        return ImVec2(k.x + dx * t, k.y + dy * t);
    };
    for (int i = 0; i < steps; ++i) {
        float a0 = 2 * kPi * amount * static_cast<float>(i) / steps;
        float a1 = 2 * kPi * amount * static_cast<float>(i + 1) / steps;
        list.AddTriangleFilled(k, edge(a0), edge(a1), colour);
    }
}

} // namespace

void UiPainter::paint(ImDrawList& list, const UiTree& tree, const PointerLook& look, const UiInput& input) {
    for (const UiElement& e : tree.elements()) {
        if (e.button) buttonFace(list, e, look);
        else if (e.image) image(list, e, pack(e.image->colour));
        if (e.pressable)
            if (const PressHandler* h = input.handlerFor(*e.pressable); h && h->paint)
                h->paint(list, *this, *e.pressable, e.screen, e.scale, look.held.count(e.object->id()) > 0);
        if (e.slider) slider(list, e);
        if (e.scrollbar) scrollbar(list, e);
        if (e.text && !e.text->text.empty())
            text(list, e.text->text, static_cast<float>(e.text->fontSize) * e.scale, e.screen, pack(e.text->colour),
                 e.text->alignment);
        else if (e.button && !e.button->label.empty() && !e.object->getComponentInChildren<engine::Text>())
            text(list, e.button->label, 28 * e.scale, e.screen, IM_COL32(255, 255, 255, 255), 1);
    }
}

void UiPainter::image(ImDrawList& list, const UiElement& e, unsigned colour) {
    const engine::Image& img = *e.image;
    const Rect& r = e.screen;
    const float fill = img.fillAmount();
    if (img.fillMethod == engine::Image::None || fill >= 1) {
        if (!drawSprite(list, img.sprite, r, colour) && m_reportedSprites.insert(img.sprite).second)
            std::fprintf(stderr, "stuntfall: %s: Image.sprite: no sprite named '%s'; drawn as a rounded box\n",
                         e.object->path().c_str(), img.sprite.c_str());
        return;
    }
    if (fill <= 0) return;
    if (img.fillMethod == engine::Image::Radial) {
        radialFill(list, r, fill, spriteIsRound(img.sprite), colour);
        return;
    }
    // Horizontal fills from the left, vertical from the bottom: clip the sprite to the filled part.
    Rect clip = r;
    if (img.fillMethod == engine::Image::Horizontal) clip.size.x *= fill;
    else {
        clip.min.y += r.size.y * (1 - fill);
        clip.size.y *= fill;
    }
    list.PushClipRect(v(clip.min), v(clip.max()), true);
    drawSprite(list, img.sprite, r, colour);
    list.PopClipRect();
}

void UiPainter::buttonFace(ImDrawList& list, const UiElement& e, const PointerLook& look) {
    const bool usable = e.button->interactable;
    const bool held = look.held.count(e.object->id()) > 0;
    const bool hovered = look.hovered.count(e.object->id()) > 0;
    const float brightness = !usable ? 0.55f : held ? 0.75f : hovered ? 1.1f : 1.0f;
    const float alpha = usable ? 1.0f : 0.6f;
    if (e.image) {
        image(list, e, pack(e.image->colour, alpha, brightness));
        return;
    }
    const engine::Colour face{0.12f, 0.45f, 0.85f, 0.92f};
    drawSprite(list, "button", e.screen, pack(face, alpha, brightness));
}

void UiPainter::slider(ImDrawList& list, const UiElement& e) {
    const engine::Slider& s = *e.slider;
    const Rect& r = e.screen;
    const float span = s.maxValue - s.minValue;
    const float t = span != 0 ? std::clamp((s.value() - s.minValue) / span, 0.0f, 1.0f) : 0;
    const float rounding = r.size.y * 0.5f;
    if (!e.image) list.AddRectFilled(v(r.min), v(r.max()), IM_COL32(20, 24, 32, 200), rounding);
    if (t > 0)
        list.AddRectFilled(v(r.min), ImVec2(r.min.x + r.size.x * t, r.min.y + r.size.y), IM_COL32(255, 170, 30, 255),
                           rounding);
    if (s.interactable)
        list.AddCircleFilled(ImVec2(r.min.x + r.size.x * t, r.min.y + r.size.y / 2), r.size.y * 0.75f,
                             IM_COL32(245, 245, 245, 255), 24);
}

void UiPainter::scrollbar(ImDrawList& list, const UiElement& e) {
    const engine::Scrollbar& s = *e.scrollbar;
    const Rect& r = e.screen;
    const bool vertical = r.size.y > r.size.x;
    if (!e.image)
        list.AddRectFilled(v(r.min), v(r.max()), IM_COL32(20, 24, 32, 200), std::min(r.size.x, r.size.y) * 0.3f);
    const float handle = std::clamp(s.size, 0.05f, 1.0f);
    Rect h = r;
    if (vertical) {
        h.size.y = r.size.y * handle;
        h.min.y = r.min.y + (r.size.y - h.size.y) * (1 - s.value()); // 0 at the bottom
    } else {
        h.size.x = r.size.x * handle;
        h.min.x = r.min.x + (r.size.x - h.size.x) * s.value();
    }
    const ImU32 colour = s.interactable ? IM_COL32(235, 235, 235, 255) : IM_COL32(150, 150, 150, 220);
    list.AddRectFilled(v(h.min), v(h.max()), colour, std::min(h.size.x, h.size.y) * 0.3f);
    if (s.numberOfSteps > 1)
        for (int i = 0; i < s.numberOfSteps; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(s.numberOfSteps - 1);
            ImVec2 p = vertical ? ImVec2(r.min.x - 6, r.min.y + r.size.y * (1 - f))
                                : ImVec2(r.min.x + r.size.x * f, r.max().y + 6);
            list.AddCircleFilled(p, 3, IM_COL32(255, 255, 255, 200));
        }
}

std::vector<std::pair<const char*, const char*>> UiPainter::wrap(const std::string& text, float px, float width) const {
    ImFont* font = m_fonts.forSize(px);
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const float scale = px / font->FontSize;
    const float wrapAt = std::max(width, px);
    // Break into lines that fit the width.
    std::vector<std::pair<const char*, const char*>> lines;
    for (const char* s = begin; s < end;) {
        const char* nl = std::find(s, end, '\n');
        const char* stop = s == nl ? s : font->CalcWordWrapPositionA(scale, s, nl, wrapAt);
        if (stop <= s && s < nl) stop = s + 1;
        lines.emplace_back(s, stop);
        s = stop;
        while (s < nl && *s == ' ') ++s;
        if (s == nl && nl < end) ++s;
    }
    return lines;
}

float UiPainter::textHeight(const std::string& text, float px, float width) const {
    return px * kLineHeight * static_cast<float>(wrap(text, px, width).size());
}

void UiPainter::text(ImDrawList& list, const std::string& text, float px, const Rect& r, unsigned colour,
                     int alignment) {
    if (px < 1) return;
    ImFont* font = m_fonts.forSize(px);
    const auto lines = wrap(text, px, r.size.x);
    const float lineHeight = px * kLineHeight;
    float y = r.min.y + (r.size.y - lineHeight * static_cast<float>(lines.size())) / 2;
    ImU32 shadow = IM_COL32(0, 0, 0, static_cast<int>(((colour >> IM_COL32_A_SHIFT) & 0xFF) * 0.45f));
    for (auto [a, b] : lines) {
        float w = font->CalcTextSizeA(px, FLT_MAX, 0, a, b).x;
        float x = alignment == 0 ? r.min.x : alignment == 2 ? r.max().x - w : r.min.x + (r.size.x - w) / 2;
        float drop = std::max(1.0f, px * 0.05f);
        list.AddText(font, px, ImVec2(x + drop, y + drop), shadow, a, b);
        list.AddText(font, px, ImVec2(x, y), colour, a, b);
        y += lineHeight;
    }
}

void UiPainter::focusRing(ImDrawList& list, const UiElement& e) {
    // A dark edge under a bright one, a little outside the control, so it shows on any colour.
    const float grow = 5 * e.scale, thick = std::max(2.0f, 3.5f * e.scale);
    const ImVec2 a(e.screen.min.x - grow, e.screen.min.y - grow), b(e.screen.max().x + grow, e.screen.max().y + grow);
    const float rounding = std::min(14 * e.scale, std::min(e.screen.size.x, e.screen.size.y) * 0.5f + grow);
    list.AddRect(a, b, IM_COL32(10, 10, 20, 200), rounding, 0, thick + 3);
    list.AddRect(a, b, IM_COL32(255, 214, 64, 255), rounding, 0, thick);
}

void UiPainter::paintWorldTexts(ImDrawList& list, const UiTree& tree, const ViewSetup& view, float width,
                                float height) {
    if (!view.valid) return;
    const engine::Mat4 viewProjection = view.projection * view.view;
    for (engine::Text* t : tree.worldTexts()) {
        const engine::GameObject& o = t->gameObject();
        const engine::Vec3 p = o.position();
        glm::vec4 clip = viewProjection * glm::vec4(p, 1);
        if (clip.w <= 0.1f) continue;
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        if (std::abs(ndc.x) > 1.5f || std::abs(ndc.y) > 1.5f || ndc.z > 1) continue;
        // Project a point a text-height above to size the letters by their distance.
        const float metres = static_cast<float>(t->fontSize) * 0.01f * o.localScale().y;
        glm::vec4 top = viewProjection * glm::vec4(p + engine::Vec3(0, metres, 0), 1);
        float px = std::abs(top.y / top.w - ndc.y) * 0.5f * height;
        if (px < 4) continue;
        px = std::min(px, height * 0.5f);
        ImVec2 centre((ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height);
        Rect r{engine::Vec2(centre.x - width, centre.y - px), engine::Vec2(2 * width, 2 * px)};
        text(list, t->text, px, r, pack(t->colour), 1);
    }
}

} // namespace frontend
