/*
 * Holds one drawing function per icon and a table that finds it by name. A caller gets a function
 * from iconNamed and calls it with a draw list, a rectangle and a colour; most icons first cut a
 * square from the rectangle, then place their shapes by fractions of it, so they scale with it.
 * Later shapes cover earlier ones, so the order of the calls within an icon matters. Details such
 * as a door or keyhole are painted in a shade of the icon's colour, not cut out. Angles grow
 * clockwise, because y points down the screen.
 */
#include "frontend/ui/Icons.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace frontend {
namespace {

using namespace sprite;

/// A thick line through points given as fractions of the square, with round-ish joins.
void stroke(ImDrawList& l, const Rect& s, std::initializer_list<ImVec2> points, ImU32 c, float width) {
    // Room for eight points; further ones are dropped. The longest line drawn here has three.
    ImVec2 pts[8];
    int n = 0;
    for (ImVec2 p : points)
        if (n < 8) pts[n++] = at(s, p.x, p.y);
    // The width is a fraction of the square's side: 0.16 in a 50 px square gives an 8 px line.
    l.AddPolyline(pts, n, c, 0, side(s) * width);
    // Caps at the joins hide the notches a thick polyline leaves.
    for (int i = 0; i < n; ++i) l.AddCircleFilled(pts[i], side(s) * width * 0.5f, c, 8);
}

// Painted from back to front: the dark disc shows only as a rim, 0.09 of the side wide, around the
// brighter face, and the ring and the upright bar lie on top.
void coin(ImDrawList& l, const Rect& r, ImU32 c) {
    const ImVec2 k = centre(r);
    l.AddCircleFilled(k, side(r) * 0.5f, shade(c, 0.72f), 24);
    l.AddCircleFilled(k, side(r) * 0.41f, c, 24);
    // The ring is 5 % of the side, which would fall below a pixel in icons under 20 px; the floor
    // keeps it visible.
    l.AddCircle(k, side(r) * 0.31f, shade(c, 0.8f), 20, std::max(1.0f, side(r) * 0.05f));
    l.AddRectFilled(at(square(r), 0.45f, 0.3f), at(square(r), 0.55f, 0.7f), shade(c, 0.75f), side(r) * 0.04f);
}
/// A polygon that every ray from its centre crosses once (a star), filled as one fan without the seams that
/// anti-aliased triangles side by side leave, its edge smoothed by a fine outline.
void fillStarShaped(ImDrawList& l, ImVec2 centre, const ImVec2* points, int n, ImU32 c) {
    // The draw list is shared with the rest of the UI, so its flags are saved here and put back
    // after the fan.
    const ImDrawListFlags flags = l.Flags;
    l.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    // The modulo joins the last point to the first, which closes the fan.
    for (int i = 0; i < n; ++i) l.AddTriangleFilled(centre, points[i], points[(i + 1) % n], c);
    l.Flags = flags;
    l.AddPolyline(points, n, c, ImDrawFlags_Closed, 1.0f);
}
void star(ImDrawList& l, const Rect& r, ImU32 c) {
    const ImVec2 k = centre(r);
    const float outer = side(r) * 0.5f, inner = outer * 0.45f;
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Ten points 36° apart from straight up, even ones on the outer radius and odd ones on the
        // inner. Point 0 is the top tip, and point 5, at 90°, is the notch at the bottom.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5, reach = i % 2 ? inner : outer;
        points[i] = ImVec2(k.x + reach * std::cos(a), k.y + reach * std::sin(a));
    }
    fillStarShaped(l, k, points, 10, c);
}
/// An arrow pointing along (dx, dy).
void arrowTo(ImDrawList& l, const Rect& rect, ImU32 c, float dx, float dy) {
    const Rect r = square(rect, 0.9f);
    const ImVec2 k = centre(r);
    const float s = side(r) / 2;
    // Turns arrow coordinates into pixels: `along` runs toward the tip, `across` at right angles,
    // both in half sides. For up, (0, -1), p(1, 0) lies s above the centre. The direction is not
    // normalised, so it must have length 1 or the arrow changes size.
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
void chevronLeft(ImDrawList& l, const Rect& r, ImU32 c) {
    stroke(l, square(r, 0.8f), {{0.66f, 0.12f}, {0.3f, 0.5f}, {0.66f, 0.88f}}, c, 0.16f);
}
// Mirror image of chevronLeft: each x is 1 minus its counterpart, so a change to one belongs in
// both.
void chevronRight(ImDrawList& l, const Rect& r, ImU32 c) {
    stroke(l, square(r, 0.8f), {{0.34f, 0.12f}, {0.7f, 0.5f}, {0.34f, 0.88f}}, c, 0.16f);
}
void back(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.8f);
    // The shaft stops at 0.16, just short of the head's tip at 0.14, so its round cap does not
    // stick out past the tip.
    stroke(l, s, {{0.88f, 0.5f}, {0.16f, 0.5f}}, c, 0.14f);
    stroke(l, s, {{0.46f, 0.18f}, {0.14f, 0.5f}, {0.46f, 0.82f}}, c, 0.14f);
}
void play(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.8f);
    l.AddTriangleFilled(at(s, 0.2f, 0.05f), at(s, 0.95f, 0.5f), at(s, 0.2f, 0.95f), c);
}
void next(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.8f);
    l.AddTriangleFilled(at(s, 0.08f, 0.08f), at(s, 0.68f, 0.5f), at(s, 0.08f, 0.92f), c);
    // Starts 0.06 of the square past the triangle's tip, so the two shapes stay apart.
    l.AddRectFilled(at(s, 0.74f, 0.08f), at(s, 0.9f, 0.92f), c, side(s) * 0.04f);
}
void pause(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.8f);
    l.AddRectFilled(at(s, 0.15f, 0.05f), at(s, 0.4f, 0.95f), c, side(s) * 0.06f);
    l.AddRectFilled(at(s, 0.6f, 0.05f), at(s, 0.85f, 0.95f), c, side(s) * 0.06f);
}
void cross(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.7f);
    stroke(l, s, {{0.05f, 0.05f}, {0.95f, 0.95f}}, c, 0.2f);
    stroke(l, s, {{0.95f, 0.05f}, {0.05f, 0.95f}}, c, 0.2f);
}
void check(ImDrawList& l, const Rect& r, ImU32 c) {
    stroke(l, square(r, 0.8f), {{0.08f, 0.55f}, {0.38f, 0.85f}, {0.92f, 0.18f}}, c, 0.16f);
}
void plus(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.75f);
    l.AddRectFilled(at(s, 0.4f, 0.02f), at(s, 0.6f, 0.98f), c, side(s) * 0.06f);
    l.AddRectFilled(at(s, 0.02f, 0.4f), at(s, 0.98f, 0.6f), c, side(s) * 0.06f);
}
void restart(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.8f);
    const ImVec2 k = centre(s);
    const float radius = side(s) * 0.38f;
    // Runs clockwise from -54° to 243°, which leaves a 63° opening at the top for the arrowhead.
    l.PathArcTo(k, radius, -kPi * 0.3f, kPi * 1.35f, 20);
    l.PathStroke(c, 0, side(s) * 0.14f);
    // Despite its name this is the point where the arc starts, at the upper right; the arrowhead
    // sits there with its flat edge above and its tip down.
    const ImVec2 end(k.x + radius * std::cos(-kPi * 0.3f), k.y + radius * std::sin(-kPi * 0.3f));
    const float a = side(s) * 0.24f;
    l.AddTriangleFilled(ImVec2(end.x - a, end.y - a * 0.5f), ImVec2(end.x + a * 0.9f, end.y - a * 0.5f),
                        ImVec2(end.x + a * 0.1f, end.y + a * 0.85f), c);
}
void home(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    // The roof reaches down to 0.5 and the walls start at 0.46, so the overlap leaves no gap
    // between them.
    l.AddTriangleFilled(at(s, 0.5f, 0.04f), at(s, 0.98f, 0.5f), at(s, 0.02f, 0.5f), c);
    l.AddRectFilled(at(s, 0.16f, 0.46f), at(s, 0.84f, 0.96f), c, side(s) * 0.04f);
    l.AddRectFilled(at(s, 0.41f, 0.64f), at(s, 0.59f, 0.96f), shade(c, 0.45f), side(s) * 0.03f);
}
void settings(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.9f);
    const ImVec2 k = centre(s);
    const float radius = side(s) * 0.32f, t = side(s) * 0.08f, out = side(s) * 0.48f;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // d points outward along the tooth and n lies across it. In a 100 px square each tooth
        // runs from 32 to 48 px from the centre and is 16 px wide.
        const ImVec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        l.AddQuadFilled(ImVec2(k.x + d.x * radius - n.x * t, k.y + d.y * radius - n.y * t),
                        ImVec2(k.x + d.x * out - n.x * t, k.y + d.y * out - n.y * t),
                        ImVec2(k.x + d.x * out + n.x * t, k.y + d.y * out + n.y * t),
                        ImVec2(k.x + d.x * radius + n.x * t, k.y + d.y * radius + n.y * t), c);
    }
    // The extra pixel covers the inner ends of the teeth, so no seam shows where they meet the
    // hub.
    l.AddCircleFilled(k, radius + 1, c, 20);
    l.AddCircleFilled(k, radius * 0.45f, shade(c, 0.4f), 12);
}
/// A gear lever: its knob, its stick and the gate it moves in.
void gear(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    // The stick begins under the knob and ends inside the gate, so the three parts join without
    // gaps.
    l.AddRectFilled(at(s, 0.44f, 0.25f), at(s, 0.56f, 0.8f), c);
    l.AddCircleFilled(at(s, 0.5f, 0.22f), side(s) * 0.19f, c, 24);
    l.AddRectFilled(at(s, 0.12f, 0.78f), at(s, 0.88f, 0.96f), c, side(s) * 0.07f);
    l.AddCircleFilled(at(s, 0.5f, 0.22f), side(s) * 0.07f, shade(c, 0.45f), 16);
}
// Shared by sound and soundOff, not an icon of its own. It expects a rectangle already squared by
// the caller and leaves the space right of 0.55 for the waves or the cross.
void speaker(ImDrawList& l, const Rect& s, ImU32 c) {
    l.AddRectFilled(at(s, 0.05f, 0.35f), at(s, 0.3f, 0.65f), c, side(s) * 0.03f);
    l.AddTriangleFilled(at(s, 0.2f, 0.5f), at(s, 0.55f, 0.08f), at(s, 0.55f, 0.92f), c);
}
void sound(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    speaker(l, s, c);
    const ImVec2 k = at(s, 0.55f, 0.5f);
    // Each wave is a quarter circle facing right, centred on the cone's mouth. PathStroke empties
    // the path, so the second arc starts afresh and is not joined to the first.
    for (float radius : {0.2f, 0.36f}) {
        l.PathArcTo(k, side(s) * radius, -kPi / 4, kPi / 4, 12);
        l.PathStroke(c, 0, side(s) * 0.08f);
    }
}
void soundOff(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    speaker(l, s, c);
    stroke(l, s, {{0.68f, 0.34f}, {0.96f, 0.66f}}, c, 0.09f);
    stroke(l, s, {{0.96f, 0.34f}, {0.68f, 0.66f}}, c, 0.09f);
}
// Shared by music and musicOff, which pass in their own square. Each stem's right side lines up
// with the right edge of its head: 0.25 + 0.15 = 0.4 and 0.75 + 0.15 = 0.9. The beam slopes to
// meet both stem tops.
void note(ImDrawList& l, const Rect& s, ImU32 c) {
    l.AddCircleFilled(at(s, 0.25f, 0.8f), side(s) * 0.15f, c, 20);
    l.AddCircleFilled(at(s, 0.75f, 0.7f), side(s) * 0.15f, c, 20);
    l.AddRectFilled(at(s, 0.33f, 0.15f), at(s, 0.4f, 0.8f), c);
    l.AddRectFilled(at(s, 0.83f, 0.05f), at(s, 0.9f, 0.7f), c);
    l.AddQuadFilled(at(s, 0.33f, 0.15f), at(s, 0.9f, 0.05f), at(s, 0.9f, 0.2f), at(s, 0.33f, 0.3f), c);
}
void music(ImDrawList& l, const Rect& r, ImU32 c) { note(l, square(r, 0.85f), c); }
void musicOff(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    // The note is faded so that the slash, drawn over it at full strength, stands out.
    note(l, s, fade(c, 0.55f));
    stroke(l, s, {{0.05f, 0.05f}, {0.95f, 0.95f}}, c, 0.1f);
}
void lock(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    // From pi to two pi is the upper half of the circle, as y points down. Its ends meet the top
    // of the body at 0.42, so the two numbers must move together.
    l.PathArcTo(at(s, 0.5f, 0.42f), side(s) * 0.25f, kPi, 2 * kPi, 16);
    l.PathStroke(c, 0, side(s) * 0.1f);
    l.AddRectFilled(at(s, 0.15f, 0.42f), at(s, 0.85f, 0.98f), c, side(s) * 0.08f);
    l.AddCircleFilled(at(s, 0.5f, 0.65f), side(s) * 0.08f, shade(c, 0.35f));
    l.AddRectFilled(at(s, 0.47f, 0.66f), at(s, 0.53f, 0.82f), shade(c, 0.35f));
}
void power(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.8f);
    // The arc leaves about 65° open, centred on the top, and the upright stroke stands in that
    // opening.
    l.PathArcTo(centre(s), side(s) * 0.38f, -kPi * 0.32f, kPi * 1.32f, 20);
    l.PathStroke(c, 0, side(s) * 0.13f);
    stroke(l, s, {{0.5f, 0.06f}, {0.5f, 0.46f}}, c, 0.13f);
}
void apps(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.8f);
    // Four tiles 0.4 wide starting at 0.04 and 0.56, so the gap between them is 0.12 and the
    // margins are equal.
    for (float u : {0.04f, 0.56f})
        for (float v : {0.04f, 0.56f}) l.AddRectFilled(at(s, u, v), at(s, u + 0.4f, v + 0.4f), c, side(s) * 0.08f);
}
void timer(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    // The dial sits below the middle to make room for the knob: its ring's outer edge reaches up
    // to 0.57 - 0.36 - 0.05 = 0.16, and the knob ends at 0.12. Both hands start from this same
    // point.
    const ImVec2 k = at(s, 0.5f, 0.57f);
    l.AddCircle(k, side(s) * 0.36f, c, 36, side(s) * 0.1f);
    l.AddRectFilled(at(s, 0.4f, 0.0f), at(s, 0.6f, 0.12f), c, side(s) * 0.03f);
    stroke(l, s, {{0.5f, 0.57f}, {0.5f, 0.36f}}, c, 0.08f);
    stroke(l, s, {{0.5f, 0.57f}, {0.64f, 0.66f}}, c, 0.08f);
}
void flag(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    l.AddRectFilled(at(s, 0.1f, 0.04f), at(s, 0.18f, 0.98f), c);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Cells start at the pole's right edge and touch one another: four of 0.19 end at 0.94
            // and three of 0.14 end at 0.48. Cells whose row and column add up to an odd number
            // take the dark shade.
            const float u = 0.18f + 0.19f * static_cast<float>(col), v = 0.06f + 0.14f * static_cast<float>(row);
            l.AddRectFilled(at(s, u, v), at(s, u + 0.19f, v + 0.14f), (row + col) % 2 ? shade(c, 0.3f) : c);
        }
}
// Places its parts in the rectangle as given, without squaring it first. The wheels come last,
// over the lower edge of the body, and take their radius from side(r), so they stay round.
void car(ImDrawList& l, const Rect& r, ImU32 c) {
    l.AddRectFilled(at(r, 0.02f, 0.45f), at(r, 0.98f, 0.78f), c, side(r) * 0.1f);
    l.AddQuadFilled(at(r, 0.22f, 0.45f), at(r, 0.32f, 0.18f), at(r, 0.7f, 0.18f), at(r, 0.82f, 0.45f), c);
    for (float u : {0.25f, 0.75f}) {
        l.AddCircleFilled(at(r, u, 0.8f), side(r) * 0.17f, shade(c, 0.25f), 20);
        l.AddCircleFilled(at(r, u, 0.8f), side(r) * 0.07f, shade(c, 0.8f), 12);
    }
}
void trophy(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.9f);
    l.AddRectFilled(at(s, 0.2f, 0.05f), at(s, 0.8f, 0.2f), c);
    // From 0 to pi is the lower half of the circle. The fill closes it along the rim, and the bowl
    // reaches down to 0.5, so the stem, starting at 0.45, is joined to it.
    l.PathArcTo(at(s, 0.5f, 0.2f), side(s) * 0.3f, 0, kPi, 16);
    l.PathFillConvex(c);
    l.AddRectFilled(at(s, 0.44f, 0.45f), at(s, 0.56f, 0.8f), c);
    l.AddRectFilled(at(s, 0.25f, 0.8f), at(s, 0.75f, 0.95f), c);
}
void heart(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.9f);
    // The lobes span 0.07 to 0.53 and 0.47 to 0.93, so they overlap in the middle, and the
    // triangle's top edge is nearly as wide as the pair.
    l.AddCircleFilled(at(s, 0.3f, 0.33f), side(s) * 0.23f, c, 24);
    l.AddCircleFilled(at(s, 0.7f, 0.33f), side(s) * 0.23f, c, 24);
    l.AddTriangleFilled(at(s, 0.08f, 0.42f), at(s, 0.92f, 0.42f), at(s, 0.5f, 0.92f), c);
}
void nos(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.9f);
    l.AddRectFilled(at(s, 0.3f, 0.25f), at(s, 0.7f, 0.95f), c, side(s) * 0.15f);
    l.AddRectFilled(at(s, 0.42f, 0.05f), at(s, 0.58f, 0.25f), shade(c, 0.7f));
    l.AddTriangleFilled(at(s, 0.5f, 0.35f), at(s, 0.62f, 0.6f), at(s, 0.38f, 0.6f), shade(c, 0.4f));
}
void gift(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    l.AddRectFilled(at(s, 0.05f, 0.3f), at(s, 0.95f, 0.95f), c);
    l.AddRectFilled(at(s, 0.43f, 0.3f), at(s, 0.57f, 0.95f), shade(c, 0.6f));
    // The lid goes last, covering the top of the ribbon, and is wider than the box by 0.05 on each
    // side.
    l.AddRectFilled(at(s, 0, 0.25f), at(s, 1, 0.4f), shade(c, 0.8f));
}
void video(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    l.AddRectFilled(at(s, 0.02f, 0.2f), at(s, 0.7f, 0.8f), c, side(s) * 0.08f);
    // The triangle's tip faces the camera body and stops 0.02 short of it.
    l.AddTriangleFilled(at(s, 0.72f, 0.5f), at(s, 0.98f, 0.25f), at(s, 0.98f, 0.75f), c);
}
void cart(ImDrawList& l, const Rect& r, ImU32 c) {
    const Rect s = square(r, 0.85f);
    l.AddQuadFilled(at(s, 0.15f, 0.2f), at(s, 0.95f, 0.2f), at(s, 0.85f, 0.6f), at(s, 0.25f, 0.6f), c);
    // The handle ends exactly on the basket's upper left corner, so moving that corner means
    // moving this point too.
    l.AddLine(at(s, 0, 0.08f), at(s, 0.15f, 0.2f), c, side(s) * 0.07f);
    l.AddCircleFilled(at(s, 0.32f, 0.82f), side(s) * 0.09f, c);
    l.AddCircleFilled(at(s, 0.78f, 0.82f), side(s) * 0.09f, c);
}

const std::unordered_map<std::string_view, Draw>& icons() {
    // Built on the first call and kept for the rest of the run. The keys are views, which own no
    // text; string literals suit them because they last as long as the program, while a key made
    // from a temporary string would dangle.
    static const std::unordered_map<std::string_view, Draw> table = {
        {"play", play},
        {"pause", pause},
        {"home", home},
        {"restart", restart},
        {"next", next},
        {"back", back},
        {"sound", sound},
        {"sound_off", soundOff},
        {"music", music},
        {"music_off", musicOff},
        {"coin", coin},
        {"lock", lock},
        {"settings", settings},
        {"gear", gear},
        {"star", star},
        {"arrow_left", arrowLeft},
        {"arrow_right", arrowRight},
        {"arrow_up", arrowUp},
        {"arrow_down", arrowDown},
        {"chevron_left", chevronLeft},
        {"chevron_right", chevronRight},
        {"check", check},
        {"close", cross},
        {"plus", plus},
        {"video", video},
        {"cart", cart},
        {"trophy", trophy},
        {"heart", heart},
        {"power", power},
        {"apps", apps},
        {"car", car},
        {"timer", timer},
        {"gift", gift},
        {"nos", nos},
        {"flag", flag},
    };
    return table;
}

} // namespace

sprite::Draw iconNamed(std::string_view name) {
    auto it = icons().find(name);
    return it == icons().end() ? nullptr : it->second;
}

} // namespace frontend
