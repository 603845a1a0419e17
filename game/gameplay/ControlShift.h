#pragma once
#include "engine/core/Ref.h"
#include "game/gameplay/ControlPush.h"

namespace engine {
class Scrollbar;
}

namespace game {

/// Moves a lever when its named control is pushed while the lever sits at one place: the throttle (Up, W,
/// a controller's trigger) with the gear lever in neutral puts it into drive, so a driver without a pointer
/// gets off the start.
class ControlShift : public ControlPush {
public:
    /// The lever moved; when unset, the Scrollbar on this object.
    engine::Ref<engine::Scrollbar> lever;
    float from = 0.5f; ///< where the lever must sit (within 0.01) for a push to move it
    float to = 0;      ///< where a push moves it

    static void reflect(engine::TypeBuilder<ControlShift>& t);

protected:
    void pushedPast() override;
};

} // namespace game
