#pragma once
#include "engine/core/Ref.h"
#include "game/gameplay/ControlPush.h"

namespace engine {
class Button;
}

namespace game {

/// Presses a button when its named control is pushed, so the garage's and the drive's on-screen buttons
/// answer keys and controllers as they answer a finger: steer right for Next, the throttle for Buy or
/// Select, the reset control for Reset.
class ControlPress : public ControlPush {
public:
    /// The button pressed; when unset, the Button on this object.
    engine::Ref<engine::Button> button;

    static void reflect(engine::TypeBuilder<ControlPress>& t);

protected:
    void pushedPast() override;
};

} // namespace game
