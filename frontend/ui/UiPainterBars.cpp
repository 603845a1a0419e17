// UiPainter's bars (frontend/ui/UiPainter.h): an image's fill, sliders and scrollbars, each showing the value
// its motion has reached on the way to the model's.
#include <algorithm>
#include <cmath>
#include <imgui.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Theme.h"
#include "frontend/ui/PaintParts.h"
#include "frontend/ui/SpriteGeometry.h"
#include "frontend/ui/Sprites.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {
namespace {

using engine::Colour;
using sprite::kPi;

// A name the palette does not have gives white, so the part is still drawn.
Colour role(std::string_view name) { return engine::paletteColour(name).value_or(Colour{1, 1, 1, 1}); }

/// A pie from twelve o'clock, clockwise, over `amount` of a turn, inside the rectangle or its ellipse.
void radialFill(ImDrawList& list, const Rect& r, float amount, bool round, ImU32 colour) {
    const ImVec2 k(r.min.x + r.size.x / 2, r.min.y + r.size.y / 2);
    // 64 steps make a full turn, so a quarter takes 16; a sliver still gets 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
    // Angle 0 points up and grows clockwise, because y points down: a quarter turn gives (1, 0),
    // to the right.
    auto edge = [&](float a) {
        const float dx = std::sin(a), dy = -std::cos(a);
        if (round) return ImVec2(k.x + dx * r.size.x / 2, k.y + dy * r.size.y / 2);
        // Out to the rectangle's border along the ray.
        const float tx = std::abs(dx) > 1e-6f ? (r.size.x / 2) / std::abs(dx) : 1e9f;
        const float ty = std::abs(dy) > 1e-6f ? (r.size.y / 2) / std::abs(dy) : 1e9f;
        // The nearer border is the one the ray meets; 1e9 stands for a border it runs parallel to.
        // At 45 degrees in a 100 by 60 rectangle, tx is 70.7 and ty 42.4, so the ray ends on the
        // top edge, 30 px right of the centre.
        const float t = std::min(tx, ty);
        return ImVec2(k.x + dx * t, k.y + dy * t);
    };
    // A fan of single triangles also works past half a turn, where the pie is no longer convex.
    for (int i = 0; i < steps; ++i) {
        const float a0 = 2 * kPi * amount * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = 2 * kPi * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
        list.AddTriangleFilled(k, edge(a0), edge(a1), colour);
    }
}

/// The part of a ring from twelve o'clock, clockwise: the ring sprite's own arc, not a pie.
void ringArc(ImDrawList& list, const Rect& r, float amount, ImU32 colour) {
    const float side = std::min(r.size.x, r.size.y);
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
    // ImGui measures angles from the right, so twelve o'clock is -kPi / 2. The stroke is centred
    // on its radius and covers 0.36 to 0.48 of the side: 36 to 48 px from the centre when the side
    // is 100.
    list.PathArcTo(iv(r.centre()), side * 0.42f, -kPi / 2, -kPi / 2 + 2 * kPi * amount, steps);
    list.PathStroke(colour, 0, side * 0.12f);
}

/// A bar's filled part from the left: a pill that keeps its round ends even when short.
void pill(ImDrawList& list, const Rect& r, float amount, ImU32 colour, ImU32 gloss) {
    if (amount <= 0) return;
    const float rounding = r.size.y * 0.5f;
    const float shown = r.size.x * amount;
    list.PushClipRect(iv(r.min), ImVec2(r.min.x + shown, r.max().y), true);
    // The shape is never narrower than it is high, and the clip cuts it to the value. A 200 by 20
    // bar at 0.05 shows 10 px: the left half of a 20 px circle, not a squashed pill.
    const ImVec2 end(r.min.x + std::max(shown, r.size.y), r.max().y);
    list.AddRectFilled(iv(r.min), end, colour, rounding);
    list.AddRectFilled(iv(r.min), ImVec2(end.x, r.min.y + r.size.y * 0.45f), gloss, rounding,
                       ImDrawFlags_RoundCornersTop);
    list.PopClipRect();
}

} // namespace

void UiPainter::fill(ImDrawList& list, const UiElement& e, const Drawn& d, unsigned colour) {
    const engine::Image& img = *e.image;
    const float amount = d.motion.fill;
    const Rect& r = d.rect;
    // Also catches the -1 of a motion that has no bar.
    if (amount <= 0) return;
    if (img.fillMethod == engine::Image::Radial) {
        if (img.sprite == "ring") ringArc(list, r, amount, colour);
        else radialFill(list, r, amount, spriteIsRound(img.sprite), colour);
        return;
    }
    const bool horizontal = img.fillMethod == engine::Image::Horizontal;
    if (horizontal && spriteIsBox(img.sprite) && img.sprite != "") {
        pill(list, r, amount, colour, IM_COL32(255, 255, 255, static_cast<int>(40 * d.alpha)));
        return;
    }
    // Horizontal fills from the left, vertical from the bottom: clip the sprite to the filled part.
    Rect clip = r;
    if (horizontal) clip.size.x *= amount;
    else {
        // The top edge moves down by the empty part: at 0.3 a bar 100 px high starts 70 px lower
        // and is 30 px high, so its bottom stays put.
        clip.min.y += r.size.y * (1 - amount);
        clip.size.y *= amount;
    }
    list.PushClipRect(iv(clip.min), iv(clip.max()), true);
    // Drawn at the full rectangle and only clipped, so the picture does not stretch as the value
    // changes.
    sprite(list, e, r, colour);
    list.PopClipRect();
}

void UiPainter::slider(ImDrawList& list, const UiElement& e, const Drawn& d) {
    const engine::Slider& s = *e.slider;
    const Rect& r = d.rect;
    // The clamp keeps the knob on the bar and turns a motion's -1 into an empty bar.
    const float t = std::clamp(d.motion.fill, 0.0f, 1.0f);
    const float rounding = r.size.y * 0.5f;
    // An element with its own image uses that as the background in place of the plain track.
    if (!e.image) {
        list.AddRectFilled(iv(r.min), iv(r.max()), pack(role("track"), d.alpha), rounding);
        list.AddRect(iv(r.min), iv(r.max()), IM_COL32(255, 255, 255, static_cast<int>(22 * d.alpha)), rounding, 0,
                     std::max(1.0f, d.scale));
    }
    pill(list, r, t, pack(role("accent"), d.alpha), IM_COL32(255, 255, 255, static_cast<int>(60 * d.alpha)));
    // A slider that cannot be moved is just a progress bar, so it gets no knob.
    if (!s.interactable) return;
    const ImVec2 knob(r.min.x + r.size.x * t, r.min.y + r.size.y / 2);
    // Wider than the bar, so it stands out: a bar 20 px high gets a knob 30 px across. At either
    // end of the range half of it hangs over the edge.
    const float radius = std::max(r.size.y * 0.75f, 9 * d.scale);
    list.AddCircleFilled(ImVec2(knob.x, knob.y + 2 * d.scale), radius,
                         IM_COL32(0, 0, 0, static_cast<int>(70 * d.alpha)), 24);
    list.AddCircleFilled(knob, radius, IM_COL32(245, 245, 245, static_cast<int>(255 * d.alpha)), 24);
    list.AddCircle(knob, radius * 0.55f, pack(role("accent"), d.alpha), 20, std::max(1.5f, 2.5f * d.scale));
}

void UiPainter::scrollbar(ImDrawList& list, const UiElement& e, const Drawn& d) {
    const engine::Scrollbar& s = *e.scrollbar;
    const Rect& r = d.rect;
    // The direction is taken from the shape alone; a square counts as horizontal.
    const bool vertical = r.size.y > r.size.x;
    const float rounding = std::min(r.size.x, r.size.y) * 0.3f;
    if (!e.image) {
        softShadow(list, r, rounding, 8 * d.scale, 3 * d.scale, 0.25f * d.alpha);
        list.AddRectFilled(iv(r.min), iv(r.max()), pack(role("track"), d.alpha), rounding);
    }
    // At least a twentieth of the track, so the handle stays visible however small the size is.
    const float handle = std::clamp(s.size, 0.05f, 1.0f);
    Rect h = r;
    if (vertical) {
        h.size.y = r.size.y * handle;
        // The handle travels only the track it leaves free: on a 200 px track with size 0.25 it is
        // 50 px long, and value 0.8 puts its top at 150 * 0.2 = 30 px.
        h.min.y = r.min.y + (r.size.y - h.size.y) * (1 - s.value()); // 0 at the bottom
    } else {
        h.size.x = r.size.x * handle;
        h.min.x = r.min.x + (r.size.x - h.size.x) * s.value();
    }
    const float knobRounding = std::min(h.size.x, h.size.y) * 0.3f;
    const int a = static_cast<int>(255 * d.alpha);
    softShadow(list, h, knobRounding, 6 * d.scale, 3 * d.scale, 0.35f * d.alpha);
    list.AddRectFilled(iv(h.min), iv(h.max()), s.interactable ? IM_COL32(240, 240, 240, a) : IM_COL32(150, 150, 150, a),
                       knobRounding);
    list.AddRectFilled(iv(h.min), ImVec2(h.max().x, h.min.y + h.size.y * 0.45f),
                       IM_COL32(255, 255, 255, static_cast<int>(90 * d.alpha)), knobRounding,
                       ImDrawFlags_RoundCornersTop);
    // One dot per step, outside the bar; 5 steps sit at 0, 0.25, 0.5, 0.75 and 1. Needing more
    // than one step also keeps the division below from dividing by zero.
    if (s.numberOfSteps > 1)
        for (int i = 0; i < s.numberOfSteps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(s.numberOfSteps - 1);
            // 1 - f puts the first step at the bottom, matching the handle's direction.
            const ImVec2 p = vertical ? ImVec2(r.min.x - 6 * d.scale, r.min.y + r.size.y * (1 - f))
                                      : ImVec2(r.min.x + r.size.x * f, r.max().y + 6 * d.scale);
            list.AddCircleFilled(p, std::max(2.0f, 3 * d.scale),
                                 IM_COL32(255, 255, 255, static_cast<int>(200 * d.alpha)));
        }
}

} // namespace frontend
