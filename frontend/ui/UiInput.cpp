/*
 * Turns each frame's pointers into presses, drags and clicks on the UI tree. A pointer that goes
 * down captures one element, and the hold is kept by pointer id across frames, so later movement
 * goes to that element whatever lies under the pointer. Holds name their element by object id and
 * look it up again in each new tree, because the tree's elements do not outlast the frame. The
 * hovered and held sets are rebuilt in the same pass.
 */
#include "frontend/ui/UiInput.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace frontend {
namespace {

using engine::Vec2;

/// Where a window point is inside a rectangle, as fractions with y up.
Vec2 fractionIn(const Rect& r, Vec2 p) {
    // The floor on the size avoids dividing by zero for an empty rectangle. Window y runs down, so
    // the next line flips it: a point a quarter of the way down gives 0.75.
    Vec2 f = (p - r.min) / glm::max(r.size, Vec2(1e-3f));
    return Vec2(f.x, 1 - f.y);
}

} // namespace

bool UiInput::pressable(const engine::Component& c) const { return handlerFor(c) != nullptr; }

// Handlers are tried in order and the first that accepts wins.
const PressHandler* UiInput::handlerFor(const engine::Component& c) const {
    for (const PressHandler& h : m_handlers)
        if (h.accepts && h.accepts(c)) return &h;
    return nullptr;
}

// Starts at the topmost element hit and bubbles up to the first one that can take a press now, so
// a caption passes the press to its button. When one element has several parts, a pressable comes
// first, then slider, scrollbar and button.
UiInput::Hold UiInput::capture(const UiTree& tree, Vec2 at) const {
    int top = tree.hit(at);
    auto pressableNow = [this](const UiElement& e) {
        const PressHandler* h = e.pressable ? handlerFor(*e.pressable) : nullptr;
        return h && (!h->canPress || h->canPress(*e.pressable));
    };
    int i = tree.bubble(top, [&](const UiElement& e) {
        return (e.button && e.button->interactable) || (e.slider && e.slider->interactable) ||
               (e.scrollbar && e.scrollbar->interactable) || pressableNow(e);
    });
    if (i < 0) return {};
    const UiElement& e = tree.elements()[static_cast<size_t>(i)];
    if (pressableNow(e)) return {e.object->id(), Kind::Pressable, e.pressable};
    if (e.slider && e.slider->interactable) return {e.object->id(), Kind::Slider, e.slider};
    if (e.scrollbar && e.scrollbar->interactable) return {e.object->id(), Kind::Scrollbar, e.scrollbar};
    return {e.object->id(), Kind::Button, e.button};
}

void UiInput::drag(const UiElement& e, const Hold& hold, Vec2 at) {
    const Vec2 f = fractionIn(e.screen, at);
    if (hold.kind == Kind::Slider) {
        auto& s = *e.slider;
        s.setValue(s.minValue + std::clamp(f.x, 0.0f, 1.0f) * (s.maxValue - s.minValue));
    } else if (hold.kind == Kind::Scrollbar) {
        auto& s = *e.scrollbar;
        const bool vertical = e.screen.size.y > e.screen.size.x;
        // The handle's centre follows the pointer, within the track less the handle.
        const float handle = std::clamp(s.size, 0.05f, 1.0f);
        const float along = vertical ? f.y : f.x;
        // With a handle of 0.2, a pointer at 0.1 gives 0 and one at 0.5 gives (0.5 - 0.1) / 0.8 =
        // 0.5. A handle filling the track leaves no travel, so it gives 0 instead of dividing by
        // zero.
        s.setValue(handle >= 1 ? 0 : std::clamp((along - handle / 2) / (1 - handle), 0.0f, 1.0f));
    } else if (hold.kind == Kind::Pressable) {
        if (const PressHandler* h = handlerFor(*hold.component)) h->press(*hold.component, true, f);
    }
}

void UiInput::release(const UiTree& tree, const Hold& hold, Vec2 at, const UiElement* e) {
    if (!e) return; // the element left the screen while held: nothing to finish
    if (hold.kind == Kind::Pressable) {
        if (const PressHandler* h = handlerFor(*hold.component))
            h->press(*hold.component, false, fractionIn(e->screen, at));
    } else if (hold.kind == Kind::Button) {
        // Captures afresh at the release point, so a button that was disabled or covered during
        // the hold does not click.
        Hold over = capture(tree, at);
        if (over.object == hold.object) e->button->click();
    }
}

void UiInput::update(const UiTree& tree, const std::vector<Pointer>& pointers) {
    m_look = {};
    std::map<std::int64_t, Hold> next;
    for (const Pointer& p : pointers) {
        auto held = m_holds.find(p.id);
        if (p.down) {
            Hold hold = held != m_holds.end() ? held->second : capture(tree, p.position);
            const UiElement* e = hold.object ? tree.find(hold.object) : nullptr;
            // The hold is not carried into the next map, so a pointer still down captures anew
            // next frame.
            if (!e) continue; // pressed on nothing, or what it held has gone
            drag(*e, hold, p.position);
            next[p.id] = hold;
            m_look.held.insert(hold.object);
        } else {
            if (held != m_holds.end()) release(tree, held->second, p.position, tree.find(held->second.object));
            if (Hold over = capture(tree, p.position); over.object) m_look.hovered.insert(over.object);
        }
    }
    // Pointers that vanished (a finger lifted off the window, a script's pointer given back) let go too.
    for (auto& [id, hold] : m_holds)
        if (!next.count(id) && std::none_of(pointers.begin(), pointers.end(), [&](auto& p) { return p.id == id; }))
            if (hold.kind == Kind::Pressable)
                if (const UiElement* e = tree.find(hold.object)) release(tree, hold, e->screen.min, e);
    // Replaces the old holds only after the loop above has used them to find pointers that
    // vanished. Of those, only pressables are let go; a button whose pointer vanished does not
    // click.
    m_holds = std::move(next);
}

} // namespace frontend
