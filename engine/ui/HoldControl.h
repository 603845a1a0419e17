#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// An on-screen control that acts while a pointer holds it, as a pedal or a steering arrow does on a phone.
/// The front end draws it in its object's RectLayout with the look its package gives it, and sets pressed
/// to 1 while a pointer holds it and back to 0 when the pointer lets go. A package derives its own control
/// from it (the vehicle package's PedalControl), reads amount() and lists the fields in its own table.
class HoldControl : public Component {
public:
    /// How the front end draws the control.
    struct Look {
        std::string sprite = "round"; ///< a generated sprite's name ("pedal", "arrow_left", "round", ...)
        Colour colour{1, 1, 1, 1};
        std::string caption;   ///< drawn when `label` is empty
        bool backdrop = false; ///< a dark rounded plate behind the sprite
    };

    bool interactable = true;
    std::string label; ///< drawn on the control; empty: the look's caption

    /// 0 (released) to 1 (fully pressed).
    float pressed() const { return m_pressed; }
    /// Clamped to 0..1; NaN reads as 0.
    void setPressed(float amount);
    /// What the control gives now: its press while active, enabled and interactable, else 0. A control on
    /// an inactive object (the game hides its drive controls) cannot be pressed and counts as 0.
    float amount() const;
    /// The look of the control as it is now.
    virtual Look look() const { return {}; }

private:
    float m_pressed = 0;
};

} // namespace engine
