/*
 * Lays the UI out for one screen size and turns what does not fit into readable lines. Both checks
 * gather a fresh UiTree, skip what is covered or shows nothing, and compare rectangles in window
 * px with a shared tolerance. checkLayout first collects the elements that stand on their own,
 * then tests those against the usable area and against one another. checkDrawnOver tests a single
 * outside box against what the player sees. An empty result means no fault was found.
 */
#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kTolerance = 0.5f; ///< px: rounding is no fault

// Plain images and empty texts do not count, so a backdrop behind a button is no overlap. An
// overlay object counts by its id even when it has no control or text of its own.
bool seen(const UiElement& e, const std::vector<std::uint64_t>& overlays) {
    return e.button || e.slider || e.scrollbar || e.pressable || (e.text && !e.text->text.empty()) ||
           std::find(overlays.begin(), overlays.end(), e.object->id()) != overlays.end();
}

std::string rectText(const Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.0f,%.0f %.0fx%.0f", r.min.x, r.min.y, r.size.x, r.size.y);
    return buffer;
}

std::string pxText(float px) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", px);
    return buffer;
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kTolerance && inner.min.y >= outer.min.y - kTolerance &&
           inner.max().x <= outer.max().x + kTolerance && inner.max().y <= outer.max().y + kTolerance;
}

} // namespace

std::vector<std::string> checkLayout(const World& world, const Screen& screen, UiTree::PressableTest pressable,
                                     const std::vector<std::uint64_t>& overlays) {
    UiTree tree;
    tree.gather(world, screen, pressable);
    const auto& elements = tree.elements();
    auto at = [&](int i) -> const UiElement& { return elements[static_cast<size_t>(i)]; };
    auto isControl = [](const UiElement& e) { return e.button || e.slider || e.scrollbar || e.pressable; };
    std::vector<std::string> problems;
    std::vector<int> shown; // what stands on its own: not a part of a control (a button's caption)
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const UiElement& e = at(i);
        if (!seen(e, overlays) || tree.covered(i)) continue;
        // Tested in window px, after scaling: size 20 at scale 0.5 is 10 px, below the limit of
        // 11. This comes before the filter below, so a button's caption is checked for size as
        // well.
        if (e.text && e.text->size() * e.scale < kSmallestReadableText)
            problems.push_back(e.object->path() + ": its text is " + pxText(e.text->size() * e.scale) +
                               " px, too small to read");
        // The search starts at the parent, so a control does not rule itself out. A caption under
        // a button is left out here, or it would be reported as overlapping its own button.
        if (e.parent < 0 || tree.bubble(e.parent, isControl) < 0) shown.push_back(i);
    }
    const Rect usable = screen.usable();
    for (size_t a = 0; a < shown.size(); ++a) {
        const UiElement& e = at(shown[a]);
        if (!inside(e.screen, usable))
            problems.push_back(e.object->path() + " (" + rectText(e.screen) + ") lies outside the window's " +
                               rectText(usable));
        // Starting after `a` reports a pair once and never compares an element with itself.
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const UiElement& o = at(shown[b]);
            // A later element nested in the earlier one is expected to lie over it.
            if (tree.within(shown[b], shown[a]) || !e.screen.overlaps(o.screen, kTolerance)) continue;
            problems.push_back(e.object->path() + " (" + rectText(e.screen) + ") overlaps " + o.object->path() + " (" +
                               rectText(o.screen) + ")");
        }
    }
    return problems;
}

std::vector<std::string> checkDrawnOver(const World& world, const Screen& screen, const Rect& box,
                                        const std::string& name, UiTree::PressableTest pressable) {
    UiTree tree;
    tree.gather(world, screen, pressable);
    std::vector<std::string> problems;
    if (!inside(box, screen.usable()))
        problems.push_back(name + " (" + rectText(box) + ") lies outside the window's " + rectText(screen.usable()));
    for (int i = 0; i < static_cast<int>(tree.elements().size()); ++i) {
        const UiElement& e = tree.elements()[static_cast<size_t>(i)];
        // Captions are not filtered out here, so a box over a button and its caption gives a line
        // for each.
        if (seen(e, {}) && !tree.covered(i) && box.overlaps(e.screen, kTolerance))
            problems.push_back(name + " (" + rectText(box) + ") covers " + e.object->path() + " (" +
                               rectText(e.screen) + ")");
    }
    return problems;
}

} // namespace engine
