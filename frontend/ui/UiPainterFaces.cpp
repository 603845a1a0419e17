// UiPainter's images and buttons (frontend/ui/UiPainter.h): sprites with their shadows, and the theme's
// button faces in every state, with their icons and labels.
#include <algorithm>
#include <cstdio>
#include <imgui.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "frontend/ui/PaintParts.h"
#include "frontend/ui/Sprites.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {
namespace {

using engine::ButtonShape;
using engine::Colour;

/// A button's own label: this much of its height, from a caption's size to a heading's (layout px).
constexpr float kLabelOfHeight = 0.42f, kSmallestLabel = 22, kLargestLabel = 40;

Colour role(std::string_view name) { return engine::paletteColour(name).value_or(Colour{1, 1, 1, 1}); }
float panelRounding(const Rect& r) { return std::min(26.0f, std::min(r.size.x, r.size.y) * 0.1f); }
float faceRounding(const Rect& r, float scale) { return std::min(std::min(r.size.x, r.size.y) * 0.32f, 20 * scale); }
Rect scaledAbout(const Rect& r, float s) {
    const engine::Vec2 c = r.centre();
    return Rect{c - r.size * s * 0.5f, r.size * s};
}

/// Light over a face's upper half, fading downward, as if lit from above: kept inside its rounded corners.
void gloss(ImDrawList& list, const Rect& face, float rounding, float alpha) {
    const ImU32 top = IM_COL32(255, 255, 255, static_cast<int>(34 * alpha)), clear = IM_COL32(255, 255, 255, 0);
    list.AddRectFilledMultiColor(ImVec2(face.min.x + rounding * 0.6f, face.min.y + rounding * 0.15f),
                                 ImVec2(face.max().x - rounding * 0.6f, face.min.y + face.size.y * 0.55f), top, top,
                                 clear, clear);
}

/// How a button looks: its style's, else its image's colour on the shape its sprite suggests.
struct FaceLook {
    Colour face, label;
    ButtonShape shape = ButtonShape::Rounded;
};

FaceLook faceLook(const UiElement& e) {
    if (const engine::ButtonStyle* style = engine::buttonStyle(e.button->style))
        return {role(style->face), role(style->label), style->shape};
    if (!e.image) return {role("primary"), role("text"), ButtonShape::Rounded};
    const std::string& sprite = e.image->sprite;
    const ButtonShape shape = spriteIsBox(sprite)                       ? ButtonShape::Rounded
                              : sprite == "round" || sprite == "circle" ? ButtonShape::Round
                                                                        : ButtonShape::Bare;
    return {e.image->paint(), role("text"), shape};
}

/// The icon a button shows: its own, else its image's sprite where that is an icon rather than a face.
std::string_view iconOf(const UiElement& e) {
    if (!e.button->icon.empty()) return e.button->icon;
    if (e.image && !spriteIsBox(e.image->sprite) && e.image->sprite != "round" && e.image->sprite != "circle")
        return e.image->sprite;
    return {};
}

} // namespace

void UiPainter::sprite(ImDrawList& list, const UiElement& e, const Rect& r, unsigned colour) {
    const std::string& name = e.image->sprite;
    if (!drawSprite(list, name, r, colour) && m_reportedSprites.insert(name).second)
        std::fprintf(stderr, "stuntfall: %s: Image.sprite: no sprite named '%s'; drawn as a rounded box\n",
                     e.object->path().c_str(), name.c_str());
}

void UiPainter::image(ImDrawList& list, const UiElement& e, const Drawn& d) {
    const engine::Image& img = *e.image;
    const Colour paint = img.paint();
    const ImU32 colour = pack(paint, d.alpha);
    if (img.fillMethod != engine::Image::None && d.motion.fill >= 0 && d.motion.fill < 0.999f) {
        fill(list, e, d, colour);
        return;
    }
    if (img.sprite == "panel")
        softShadow(list, d.rect, panelRounding(d.rect), 22 * d.scale, 10 * d.scale, 0.5f * d.alpha * paint.a);
    sprite(list, e, d.rect, colour);
}

void UiPainter::button(ImDrawList& list, const UiElement& e, const Drawn& d) {
    FaceLook look = faceLook(e);
    const bool usable = e.button->interactable;
    const float press = usable ? d.motion.press : 0, hover = usable ? d.motion.hover : 0;
    if (!usable) look.face = greyed(look.face, 0.7f);
    const float brightness = (usable ? 1.0f : 0.75f) + 0.1f * hover - 0.06f * press;
    const float alpha = d.alpha * (usable ? 1.0f : 0.85f);
    const ImU32 labelColour = pack(look.label, d.alpha * (usable ? 1.0f : 0.6f));
    const Rect& r = d.rect;
    switch (look.shape) {
    case ButtonShape::Rounded: {
        const float lip = buttonLip(r, d.scale), rounding = faceRounding(r, d.scale);
        // A box that shows a value lies flat in its panel; every other button stands on a shadow.
        if (e.button->style != "raised")
            softShadow(list, r, rounding, 10 * d.scale, (5 - 3 * press) * d.scale, 0.32f * alpha * look.face.a);
        list.AddRectFilled(iv(r.min), iv(r.max()), pack(look.face, alpha, brightness * 0.62f), rounding);
        const Rect face{r.min + engine::Vec2(0, lip * press), r.size - engine::Vec2(0, lip)};
        list.AddRectFilled(iv(face.min), iv(face.max()), pack(look.face, alpha, brightness), rounding);
        gloss(list, face, rounding, alpha * look.face.a);
        buttonContent(list, e, face, d, labelColour, false);
        break;
    }
    case ButtonShape::Round: {
        const Rect plate = scaledAbout(Rect{r.centre() - engine::Vec2(std::min(r.size.x, r.size.y) * 0.5f),
                                            engine::Vec2(std::min(r.size.x, r.size.y))},
                                       1 - 0.07f * press);
        const float radius = plate.size.x * 0.5f;
        softShadow(list, plate, radius, 8 * d.scale, 3 * d.scale, 0.3f * alpha * look.face.a);
        list.AddCircleFilled(iv(plate.centre()), radius, pack(look.face, alpha, brightness));
        list.AddCircle(iv(plate.centre()), radius - d.scale, IM_COL32(255, 255, 255, static_cast<int>(40 * alpha)), 40,
                       std::max(1.0f, 1.5f * d.scale));
        buttonContent(list, e, plate, d, labelColour, false);
        break;
    }
    case ButtonShape::Bare: buttonContent(list, e, scaledAbout(r, 1 - 0.08f * press), d, labelColour, true); break;
    }
}

void UiPainter::buttonContent(ImDrawList& list, const UiElement& e, const Rect& face, const Drawn& d, unsigned colour,
                              bool bare) {
    const std::string_view icon = iconOf(e);
    const bool caption = e.object->getComponentInChildren<engine::Text>() != nullptr;
    const std::string& label = e.button->label;
    // An icon that is the button's own sprite keeps the sprite's colour, and a coin is always gold.
    ImU32 iconColour = icon == "coin" ? pack(role("coin"), d.alpha) : colour;
    if (e.image && icon == e.image->sprite)
        iconColour =
            pack(e.image->paint(), d.alpha * (e.button->interactable ? 1.0f : 0.5f), 1 + 0.12f * d.motion.hover);
    const float pad = std::min(face.size.y * 0.3f, 18 * d.scale);
    if (label.empty() || caption) {
        if (icon.empty()) return;
        if (bare) {
            // A bare icon is the whole button: it fills the face, on a shadow that lifts it off the 3D view.
            const Rect under{face.min + engine::Vec2(0, 3 * d.scale), face.size};
            drawSprite(list, icon, under, IM_COL32(0, 0, 0, static_cast<int>(80 * d.alpha)));
            drawSprite(list, icon, face, iconColour);
            return;
        }
        // Alone it sits in the middle; beside a caption of the button's own, at its left end.
        const float size =
            caption ? std::min(face.size.y * 0.5f, 40 * d.scale) : std::min(face.size.x, face.size.y) * 0.56f;
        const engine::Vec2 at = caption ? engine::Vec2(face.min.x + pad + size * 0.5f, face.centre().y) : face.centre();
        drawSprite(list, icon, Rect{at - engine::Vec2(size * 0.5f), engine::Vec2(size)}, iconColour);
        return;
    }
    const float iconSize = icon.empty() ? 0 : std::min(face.size.y * 0.5f, 40 * d.scale);
    const float gap = icon.empty() ? 0 : iconSize * 0.35f;
    const float room = std::max(1.0f, face.size.x - 2 * pad - iconSize - gap);
    // Sized by the button's height, shrunk to fit its width but never below readable.
    float px = std::clamp(face.size.y / d.scale * kLabelOfHeight, kSmallestLabel, kLargestLabel) * d.scale;
    const float width = textWidth(label, px);
    if (width > room) px = std::max(engine::kSmallestReadableText, px * room / width);
    const float textW = std::min(room, textWidth(label, px));
    const float left = face.centre().x - (iconSize + gap + textW) * 0.5f;
    if (!icon.empty())
        drawSprite(list, icon, Rect{engine::Vec2(left, face.centre().y - iconSize * 0.5f), engine::Vec2(iconSize)},
                   iconColour);
    const Rect textBox{engine::Vec2(left + iconSize + gap, face.min.y), engine::Vec2(textW + 1, face.size.y)};
    text(list, label, px, textBox, colour, icon.empty() ? 1 : 0);
}

} // namespace frontend
