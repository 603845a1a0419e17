/*
 * Draws one frame of UI. paint() advances the motions first, then walks the tree in its order:
 * element() turns each pose into a final rectangle, scale and alpha and hands them to the drawers
 * of the parts, and ghosts are slipped in behind the element they followed. The tree pointer, the
 * frame time and the ring flags that paint() stores are read by focusRing(), so the ring belongs
 * after paint(), while that tree is still alive. Labels and world texts both end in text(), which
 * shares wrap() with textHeight(), so measured and drawn line breaks agree.
 */
#include "frontend/ui/UiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <imgui.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/ui/Fonts.h"
#include "frontend/ui/PaintParts.h"
#include "frontend/ui/SpriteGeometry.h"
#include "frontend/ui/UiInput.h"

namespace frontend {
namespace {

constexpr float kLineHeight = 1.15f; ///< of a text line, times its size
// About one step of an 8-bit alpha channel (1/255 is 0.0039), so what is skipped could hardly have
// changed a pixel.
constexpr float kInvisible = 0.004f; ///< an alpha below this draws nothing
constexpr float kRingGlide = 0.05f;  ///< s: the focus ring covers 63 % of its way to a new control in this

} // namespace

ImU32 pack(const engine::Colour& c, float alpha, float brightness) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::min(1.0f, c.r * brightness), std::min(1.0f, c.g * brightness),
                                                 std::min(1.0f, c.b * brightness),
                                                 std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Moves each channel toward the colour's weighted grey: 0 changes nothing, 1 leaves only grey.
// Pure red has grey 0.3, so at 0.5 it becomes (0.65, 0.15, 0.15). The alpha is kept.
engine::Colour greyed(const engine::Colour& c, float amount) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [&](float v) { return v + (grey - v) * amount; };
    return engine::Colour{mix(c.r), mix(c.g), mix(c.b), c.a};
}

void softShadow(ImDrawList& list, const Rect& r, float rounding, float spread, float drop, float strength) {
    // Three rounded outlines around the rectangle, one inside its edge at full strength, one a little out at
    // a third and the outermost clear, joined by rings whose colour fades between them: a blur that costs a
    // thin band of triangles, not layers of filled rectangles (nothing is drawn under the rectangle itself).
    if (strength <= 0.004f || spread <= 0) return;
    constexpr int kCorner = 4; ///< segments of a quarter circle
    constexpr int kPoints = 4 * (kCorner + 1);
    const float grows[3] = {-spread * 0.25f, spread * 0.3f, spread};
    const float alphas[3] = {strength, strength * 0.35f, 0};
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // The reservation has to match what the loops below write: 3 rings of 20 points are 60
    // vertices, and 2 bands of 20 quads with 6 indices each are 240 indices.
    list.PrimReserve(2 * kPoints * 6, 3 * kPoints);
    // Read after PrimReserve, which may begin a new vertex range and restart this index, and
    // before the writes below, which advance it.
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int ring = 0; ring < 3; ++ring) {
        const float grow = grows[ring];
        const float radius = std::max(0.0f, rounding + grow);
        // The corner centres stay inside the rectangle even when the rounding is more than half
        // its short side.
        const float inset = std::min(std::min(r.size.x, r.size.y) * 0.5f, std::max(rounding, 0.0f));
        const ImU32 colour = IM_COL32(0, 0, 0, static_cast<int>(255 * std::clamp(alphas[ring], 0.0f, 1.0f)));
        // Corner centres clockwise from the top right; each corner sweeps a quarter turn.
        const ImVec2 centres[4] = {{r.max().x - inset, r.min.y + inset + drop},
                                   {r.max().x - inset, r.max().y - inset + drop},
                                   {r.min.x + inset, r.max().y - inset + drop},
                                   {r.min.x + inset, r.min.y + inset + drop}};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= kCorner; ++i) {
                // With y pointing down, corner 0 runs from straight up (-90 degrees) to the right
                // (0), and each later corner starts at the angle where the one before it ended.
                // The straight sides come from joining neighbouring corners.
                const float a = sprite::kPi * (-0.5f + 0.5f * static_cast<float>(corner) +
                                               0.5f * static_cast<float>(i) / static_cast<float>(kCorner));
                // Takes back the rounding that did not fit, so the ring keeps its distance from
                // the edge. For a 40 by 20 rectangle with rounding 16 and grow 4, inset is 10 and
                // radius 20, so reach is 14: 4 px outside.
                const float reach = radius + (inset - std::max(rounding, 0.0f));
                list.PrimWriteVtx(
                    ImVec2(centres[corner].x + std::cos(a) * reach, centres[corner].y + std::sin(a) * reach), uv,
                    colour);
            }
    }
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < kPoints; ++i) {
            // The last point joins the first again, which closes the band.
            const int j = (i + 1) % kPoints;
            const auto in0 = static_cast<ImDrawIdx>(first + ring * kPoints + i);
            const auto in1 = static_cast<ImDrawIdx>(first + ring * kPoints + j);
            const auto out0 = static_cast<ImDrawIdx>(in0 + kPoints), out1 = static_cast<ImDrawIdx>(in1 + kPoints);
            for (ImDrawIdx idx : {in0, out0, out1, in0, out1, in1}) list.PrimWriteIdx(idx);
        }
}

void UiPainter::paint(ImDrawList& list, const UiTree& tree, const PointerLook& look, const UiInput& input,
                      const engine::Screen& screen, float seconds) {
    m_tree = &tree;
    m_seconds = seconds;
    // The flag still tells whether focusRing() ran after the previous paint(). If it did not, the
    // old control is forgotten and the next ring starts in place instead of gliding from a stale
    // spot.
    if (!m_ringShown) m_ringObject = 0;
    m_ringShown = false;
    // Has to come before any drawing: the loop below asks for motions by index into this same
    // tree, and the ghosts are made here too.
    m_motion.update(tree, look, screen, seconds);
    const bool anyGhost = !m_motion.ghosts().empty();
    if (anyGhost) ghosts(list, 0, input, look);
    const auto& elements = tree.elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        element(list, elements[i], m_motion.of(static_cast<int>(i)), input, look);
        if (anyGhost) ghosts(list, elements[i].object->id(), input, look);
    }
}

void UiPainter::ghosts(ImDrawList& list, std::uint64_t after, const UiInput& input, const PointerLook& look) {
    for (const Ghost& g : m_motion.ghosts()) {
        if (g.after != after) continue;
        const Pose fading = g.fading();
        // A copy on purpose: the fade is applied anew each frame over the part's last pose.
        // Written back into the stored part, it would compound from frame to frame.
        for (Ghost::Part part : g.parts) {
            if (!part.refresh()) continue;
            part.motion.pose = fading.after(part.motion.pose);
            part.motion.press = part.motion.hover = 0;
            element(list, part.element, part.motion, input, look);
        }
    }
}

void UiPainter::element(ImDrawList& list, const UiElement& e, const Motion& motion, const UiInput& input,
                        const PointerLook& look) {
    if (motion.pose.alpha < kInvisible) return;
    const Drawn d{motion.pose.apply(e.screen), e.scale * motion.pose.scale, motion.pose.alpha, motion};
    // An element with both a button and an image is drawn by button() alone. Later parts cover
    // earlier ones, so the text comes last.
    if (e.button) button(list, e, d);
    else if (e.image) image(list, e, d);
    if (e.pressable)
        if (const PressHandler* h = input.handlerFor(*e.pressable); h && h->paint)
            h->paint(list, *this, *e.pressable, d.rect, d.scale, look.held.count(e.object->id()) > 0, d.alpha);
    if (e.slider) slider(list, e, d);
    if (e.scrollbar) scrollbar(list, e, d);
    if (e.text && !e.text->text.empty())
        text(list, e.text->text, e.text->size() * d.scale, d.rect, pack(e.text->paint(), d.alpha), e.text->alignment);
}

// The ranges point into the given string, so they hold only while it lives unchanged. Empty text
// gives no lines.
std::vector<std::pair<const char*, const char*>> UiPainter::wrap(const std::string& text, float px, float width) const {
    ImFont* font = m_fonts.forSize(px, text);
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const float scale = px / font->FontSize;
    // Keeps a zero or tiny width from being used as the wrap limit: there is room for about one
    // letter.
    const float wrapAt = std::max(width, px);
    // Break into lines that fit the width.
    std::vector<std::pair<const char*, const char*>> lines;
    // Each newline ends one line and blank lines are kept: "a\n\nb" gives "a", an empty range and
    // "b", while "a\n" gives just "a".
    for (const char* s = begin; s < end;) {
        const char* nl = std::find(s, end, '\n');
        const char* stop = s == nl ? s : font->CalcWordWrapPositionA(scale, s, nl, wrapAt);
        // Without this step forward, a width in which nothing fits would loop forever.
        if (stop <= s && s < nl) stop = s + 1;
        lines.emplace_back(s, stop);
        // Spaces at a break are dropped so that the next line does not start indented. A newline
        // reached this way is consumed as well, so it adds no blank line.
        s = stop;
        while (s < nl && *s == ' ') ++s;
        if (s == nl && nl < end) ++s;
    }
    return lines;
}

float UiPainter::textHeight(const std::string& text, float px, float width) const {
    return px * kLineHeight * static_cast<float>(wrap(text, px, width).size());
}

// The 0 turns wrapping off; if the text has newlines, the result is its widest line.
float UiPainter::textWidth(const std::string& text, float px) const {
    return m_fonts.forSize(px, text)->CalcTextSizeA(px, FLT_MAX, 0, text.c_str(), text.c_str() + text.size()).x;
}

void UiPainter::text(ImDrawList& list, const std::string& text, float px, const Rect& r, unsigned colour,
                     int alignment) {
    if (px < 1 || ((colour >> IM_COL32_A_SHIFT) & 0xFF) == 0) return;
    ImFont* font = m_fonts.forSize(px, text);
    const auto lines = wrap(text, px, r.size.x);
    const float lineHeight = px * kLineHeight;
    // Three lines at 20 px take 69 px, so in a rectangle 100 px high they start 15.5 px down. Text
    // taller than the rectangle sticks out equally above and below, since nothing is clipped here.
    float y = r.min.y + (r.size.y - lineHeight * static_cast<float>(lines.size())) / 2;
    // A soft drop under the letters keeps them readable over the 3D view.
    const ImU32 shadow = IM_COL32(0, 0, 0, static_cast<int>(((colour >> IM_COL32_A_SHIFT) & 0xFF) * 0.4f));
    const float drop = std::max(1.0f, px * 0.055f);
    for (auto [a, b] : lines) {
        const float w = font->CalcTextSizeA(px, FLT_MAX, 0, a, b).x;
        const float x = alignment == 0 ? r.min.x : alignment == 2 ? r.max().x - w : r.min.x + (r.size.x - w) / 2;
        list.AddText(font, px, ImVec2(x, y + drop), shadow, a, b);
        list.AddText(font, px, ImVec2(x, y), colour, a, b);
        y += lineHeight;
    }
}

void UiPainter::focusRing(ImDrawList& list, const UiElement& e) {
    // An element that is not in the painted tree gets a resting motion, so its ring is drawn at
    // its plain rectangle.
    const int index = m_tree ? m_tree->indexOf(e.object->id()) : -1;
    const Motion motion = index >= 0 ? m_motion.of(index) : Motion{};
    const Rect target = motion.pose.apply(e.screen);
    const float scale = e.scale * motion.pose.scale;
    // A ring that moves to another control glides there; one that appears starts where its control is.
    const float k = m_ringObject ? 1 - std::exp(-m_seconds / kRingGlide) : 1;
    // The exponential makes the glide independent of the frame rate: at 1/60 s, k is about 0.28 of
    // the remaining way. With k at 1 the ring lands on its target at once.
    m_ring.min += (target.min - m_ring.min) * k;
    m_ring.size += (target.size - m_ring.size) * k;
    m_ringObject = e.object->id();
    m_ringShown = true;
    // A dark edge under a bright one, a little outside the control, so it shows on any colour.
    const float grow = 5 * scale, thick = std::max(2.0f, 3.5f * scale);
    const ImVec2 a(m_ring.min.x - grow, m_ring.min.y - grow), b(m_ring.max().x + grow, m_ring.max().y + grow);
    const bool round = e.button && e.button->style == "icon";
    const float side = std::min(m_ring.size.x, m_ring.size.y);
    // Adding grow keeps the ring parallel to the control's corners: a short side of 40 px at scale
    // 1 gives 12.8 + 5.
    const float rounding = round ? side * 0.5f + grow : std::min(side * 0.32f, 20 * scale) + grow;
    const engine::Colour focus = engine::paletteColour("focus").value_or(engine::Colour{1, 0.84f, 0.25f, 1});
    list.AddRect(a, b, IM_COL32(10, 10, 20, static_cast<int>(200 * motion.pose.alpha)), rounding, 0, thick + 3);
    list.AddRect(a, b, pack(focus, motion.pose.alpha), rounding, 0, thick);
}

void UiPainter::paintWorldTexts(ImDrawList& list, const UiTree& tree, const ViewSetup& view, float width,
                                float height) {
    if (!view.valid) return;
    const engine::Mat4 viewProjection = view.projection * view.view;
    for (engine::Text* t : tree.worldTexts()) {
        const engine::GameObject& o = t->gameObject();
        const engine::Vec3 p = o.position();
        glm::vec4 clip = viewProjection * glm::vec4(p, 1);
        // Points behind the camera or almost at it are dropped before the division by w, which
        // would mirror them or blow them up.
        if (clip.w <= 0.1f) continue;
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        // The margin beyond 1 keeps a text whose centre has just left the window but whose letters
        // still reach into it.
        if (std::abs(ndc.x) > 1.5f || std::abs(ndc.y) > 1.5f || ndc.z > 1) continue;
        // Project a point a text-height above to size the letters by their distance.
        const float metres = static_cast<float>(t->fontSize) * 0.01f * o.localScale().y;
        glm::vec4 top = viewProjection * glm::vec4(p + engine::Vec3(0, metres, 0), 1);
        // Normalised coordinates span 2 over the window's height, hence the half: a difference of
        // 0.1 in a window 1080 px high gives 54 px.
        float px = std::abs(top.y / top.w - ndc.y) * 0.5f * height;
        if (px < 4) continue;
        px = std::min(px, height * 0.5f);
        ImVec2 centre((ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height);
        // Two windows wide and centred on the point, so only very long texts wrap and alignment 1
        // puts the middle of the line on the point.
        Rect r{engine::Vec2(centre.x - width, centre.y - px), engine::Vec2(2 * width, 2 * px)};
        text(list, t->text, px, r, pack(t->paint()), 1);
    }
}

} // namespace frontend
