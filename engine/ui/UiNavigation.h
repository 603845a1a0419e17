#pragma once
// Using the UI without a pointer: a focus that moves between the controls on screen in the direction
// pressed or in reading order, a press of the focused control, the way back and the reset. Every panel
// gets it from its layout alone; a scene may name a panel's first focus (engine/ui/FirstFocus.h).
#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Controls;
class GameObject;
class World;

/// The focus of one world's UI. It looks at the UI afresh on every call, laid out for screen(), so a
/// panel opened or closed in between is seen at once. Headless runs use it as it is; the windowed front
/// end sets the window's screen and draws the focus.
///
/// A control can take the focus while it is active, enabled and interactable (a Button, Slider or
/// Scrollbar), on screen, and not covered by something drawn over its centre (a dialog over a panel).
/// When the focused control can no longer take it (its panel closed, a dialog covered it, the scene
/// changed), the focus goes to the first focus: the control a FirstFocus of an open panel names (the
/// topmost panel's), else a "No" or "Cancel" button (a dialog's safe choice), else the first control in
/// reading order.
class UiNavigation {
public:
    /// The name of the control whose press (from off to on) presses the reset button: see update().
    static constexpr const char* kResetControl = "reset";

    explicit UiNavigation(World& world) : m_world(world) {}

    void setScreen(const Screen& screen) { m_screen = screen; }
    const Screen& screen() const { return m_screen; }
    /// Which components of other packages take presses (on-screen pedals): they block a pointer, so they
    /// count when the UI decides what covers what.
    void setPressable(UiTree::PressableTest test) { m_pressable = test; }

    /// The focused control, chosen afresh when the last one can no longer take the focus; null when the
    /// screen has no control that can.
    GameObject* focused();
    /// Moves the focus to the nearest control in that direction. A focused slider (or a horizontal
    /// scrollbar) takes left and right as a step of its value instead (a twentieth of its range), a vertical
    /// scrollbar up and down, and keeps the focus at the ends of its range. Returns whether the focus moved
    /// or a control took the step.
    bool move(NavDirection direction);
    /// Tab and Shift+Tab: the next or previous control in reading order, round to the first or last.
    bool cycle(bool forward);
    /// Presses the focused button as a player's click would. Returns whether it was pressed.
    bool press();
    /// The way back (Esc, a controller's B): presses the way-back button on screen (a control that can take
    /// the focus, named as engine/ui/ControlNames.h says) of the lowest rank, the topmost of those. Returns
    /// whether one was pressed.
    bool back();
    /// Presses the button on screen named "Reset" or "Respawn". Returns whether one was pressed.
    bool reset();
    /// Once a frame: when the "reset" control goes from off to on (R, a controller's Y, a script's `input
    /// reset 1`), presses the reset button.
    void update(const Controls& controls);

private:
    struct Candidates {
        std::vector<int> elements; ///< indices into m_tree.elements()
        std::vector<Rect> rects;   ///< their screen rectangles, in the same order
    };

    Candidates gather();
    int chooseFirst(const Candidates& c) const;
    int current(const Candidates& c);
    bool step(const UiElement& e, NavDirection direction);
    bool focusAt(const Candidates& c, int candidate);
    bool pressNamed(const std::function<std::optional<int>(const GameObject&)>& rank);

    World& m_world;
    Screen m_screen;
    UiTree::PressableTest m_pressable = nullptr;
    UiTree m_tree;
    Ref<GameObject> m_focus;
    bool m_resetHeld = false;
};

} // namespace engine
