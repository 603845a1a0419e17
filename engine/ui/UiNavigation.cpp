/*
 * Moves a focus over the UI's usable controls and presses or adjusts them without a pointer. The
 * public actions first call gather, which rebuilds the element tree and lists the controls that
 * can take focus; those that depend on the focus then call current, which keeps m_focus if it is
 * still listed and otherwise picks a new one. Candidate numbers index the lists in Candidates,
 * whose entries in turn index m_tree's elements, so both hold only until the next gather. What
 * lasts between calls is the focused object, not its index.
 */
#include "engine/ui/UiNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/input/Controls.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlNames.h"
#include "engine/ui/FirstFocus.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

bool takesFocus(const UiElement& e) {
    return (e.button && e.button->interactable) || (e.slider && e.slider->interactable) ||
           (e.scrollbar && e.scrollbar->interactable);
}

/// The candidate showing element `element`, or -1.
int candidateOf(const std::vector<int>& elements, int element) {
    auto it = std::find(elements.begin(), elements.end(), element);
    return it == elements.end() ? -1 : static_cast<int>(it - elements.begin());
}

/// A twentieth of the slider's range, a whole step for whole numbers.
float sliderStep(const Slider& s) {
    // For whole numbers the step is at least 1, because a smaller one could be rounded away by the
    // slider's clamp: a range of 0 to 5 gives 0.25, which rounds to 0 and is raised to 1.
    const float span = std::abs(s.maxValue - s.minValue) / 20;
    return s.wholeNumbers ? std::max(1.0f, std::round(span)) : span;
}

} // namespace

UiNavigation::Candidates UiNavigation::gather() {
    m_tree.gather(m_world, m_screen, m_pressable);
    Candidates c;
    const Rect usable = m_screen.usable();
    const auto& elements = m_tree.elements();
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const UiElement& e = elements[static_cast<size_t>(i)];
        // A control partly outside the usable area still counts as long as its centre lies inside.
        if (!takesFocus(e) || m_tree.covered(i) || !usable.contains(e.screen.centre())) continue;
        // Both lists grow together, so candidate k is elements[k] and rects[k].
        c.elements.push_back(i);
        c.rects.push_back(e.screen);
    }
    return c;
}

// Tries three sources in turn: an enabled FirstFocus whose control is a candidate, a button with a
// refusal name, then the first control in reading order. Gives -1 only if none of them yields a
// candidate.
int UiNavigation::chooseFirst(const Candidates& c) const {
    int best = -1, bestPanel = -1;
    for (Component* component : m_world.findComponents(typeid(FirstFocus))) {
        auto* first = static_cast<FirstFocus*>(component);
        if (!first->enabled() || !first->control) continue;
        const int candidate = candidateOf(c.elements, m_tree.indexOf(first->control->id()));
        const int panel = m_tree.indexOf(first->gameObject().id());
        // The panel latest in the tree wins, so a dialog drawn over a menu decides over the menu's
        // own FirstFocus.
        if (candidate >= 0 && panel >= bestPanel) {
            best = candidate;
            bestPanel = panel;
        }
    }
    if (best >= 0) return best;
    // Runs backwards so that, of several refusal buttons, the one drawn last is taken.
    for (int k = static_cast<int>(c.elements.size()) - 1; k >= 0; --k) {
        const UiElement& e = m_tree.elements()[static_cast<size_t>(c.elements[static_cast<size_t>(k)])];
        if (e.button && isRefusalName(e.object->name())) return k;
    }
    const std::vector<int> order = readingOrder(c.rects);
    return order.empty() ? -1 : order.front();
}

// Returns the focused candidate's number, or -1 with m_focus cleared when there is nothing to
// focus. A focused control that gets disabled or covered drops out of the candidates, so the focus
// is chosen anew here.
int UiNavigation::current(const Candidates& c) {
    if (m_focus) {
        const int k = candidateOf(c.elements, m_tree.indexOf(m_focus->id()));
        if (k >= 0) return k;
    }
    const int first = chooseFirst(c);
    m_focus =
        first >= 0 ? m_tree.elements()[static_cast<size_t>(c.elements[static_cast<size_t>(first)])].object : nullptr;
    return first;
}

bool UiNavigation::focusAt(const Candidates& c, int candidate) {
    // No target, such as no neighbour in the direction asked for, leaves the focus where it was.
    if (candidate < 0) return false;
    m_focus = m_tree.elements()[static_cast<size_t>(c.elements[static_cast<size_t>(candidate)])].object;
    return true;
}

GameObject* UiNavigation::focused() {
    const Candidates c = gather();
    // Called for its effect on m_focus; the number it returns is not needed.
    current(c);
    return m_focus.get();
}

// Lets a slider or scrollbar use the key to change its value; false means the key is free to move
// the focus. A slider takes left and right whatever its shape, a scrollbar only the keys along its
// longer side, with a square one counting as horizontal.
bool UiNavigation::step(const UiElement& e, NavDirection direction) {
    const bool horizontalKey = direction == NavDirection::Left || direction == NavDirection::Right;
    const float sign = direction == NavDirection::Right || direction == NavDirection::Up ? 1.0f : -1.0f;
    const bool horizontal = e.screen.size.x >= e.screen.size.y;
    ValueControl* control = nullptr;
    float amount = 0;
    if (e.slider && horizontalKey) {
        control = e.slider;
        amount = sliderStep(*e.slider);
    } else if (e.scrollbar && horizontal == horizontalKey) {
        control = e.scrollbar;
        // With 5 steps the stops lie 1 / 4 = 0.25 apart, so one key press moves exactly one stop;
        // a smaller amount could round back to the same stop.
        amount = e.scrollbar->numberOfSteps > 1 ? 1.0f / static_cast<float>(e.scrollbar->numberOfSteps - 1) : 0.1f;
    }
    if (!control) return false;
    control->setValue(control->value() + sign * amount);
    return true; // at an end of its range the control still keeps the focus
}

bool UiNavigation::move(NavDirection direction) {
    const Candidates c = gather();
    const int k = current(c);
    if (k < 0) return false;
    // Adjusting the value comes first, so left and right never leave a focused slider; up and down
    // do.
    if (step(m_tree.elements()[static_cast<size_t>(c.elements[static_cast<size_t>(k)])], direction)) return true;
    return focusAt(c, nearestInDirection(c.rects, k, direction));
}

bool UiNavigation::cycle(bool forward) {
    const Candidates c = gather();
    const int k = current(c);
    if (k < 0) return false;
    const std::vector<int> order = readingOrder(c.rects);
    const auto n = static_cast<long>(order.size());
    const long at = std::find(order.begin(), order.end(), k) - order.begin();
    // Adding n before the second remainder keeps the index from going negative: going back from 0
    // of 3 gives -1, then 2.
    return focusAt(c, order[static_cast<size_t>(((at + (forward ? 1 : -1)) % n + n) % n)]);
}

bool UiNavigation::press() {
    const Candidates c = gather();
    const int k = current(c);
    if (k < 0) return false;
    Button* button = m_tree.elements()[static_cast<size_t>(c.elements[static_cast<size_t>(k)])].button;
    // A focused slider or scrollbar has nothing to press, so this gives false unless its element
    // also has a button.
    return button && button->click();
}

// Clicks the button with the lowest rank and leaves the focus alone; a button without a rank is
// passed over.
bool UiNavigation::pressNamed(const std::function<std::optional<int>(const GameObject&)>& rank) {
    const Candidates c = gather();
    Button* best = nullptr;
    int bestRank = 0;
    for (int element : c.elements) { // in draw order: a later one of the same rank is on top
        const UiElement& e = m_tree.elements()[static_cast<size_t>(element)];
        const std::optional<int> r = e.button ? rank(*e.object) : std::nullopt;
        // Ranks of 1, 0 and 0 in draw order pick the third button, since an equal rank replaces
        // the earlier one.
        if (r && (!best || *r <= bestRank)) {
            best = e.button;
            bestRank = *r;
        }
    }
    return best && best->click();
}

bool UiNavigation::back() {
    return pressNamed([](const GameObject& o) { return wayBackRank(o.name()); });
}

bool UiNavigation::reset() {
    return pressNamed([](const GameObject& o) { return isResetName(o.name()) ? std::optional<int>(0) : std::nullopt; });
}

// Resets once per press: only the change from released to held triggers it.
void UiNavigation::update(const Controls& controls) {
    const bool on = controls.get(kResetControl) > 0.5f;
    if (on && !m_resetHeld) reset();
    // Stored even if reset found no button, so holding the control does not press one that appears
    // later.
    m_resetHeld = on;
}

} // namespace engine
