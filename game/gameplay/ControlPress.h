#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace game {

/// Presses a button when a named control (the keyboard's and controllers' "steer", "throttle", "reset", ...)
/// is pushed past a threshold, so the on-screen buttons of the garage and the drive answer keys and
/// controllers as they answer a finger. One press each time the control crosses the threshold; a control
/// already held when the button shows must be let go first.
class ControlPress : public engine::Component {
public:
    std::string control = "throttle";
    /// Positive: press when the control rises to it or above; negative: when it falls to it or below.
    float threshold = 0.5f;
    /// The button pressed; when unset, the Button on this object.
    engine::Ref<engine::Button> button;

    static void reflect(engine::TypeBuilder<ControlPress>& t);

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    bool pushed() const;
    bool m_held = true;
};

} // namespace game
