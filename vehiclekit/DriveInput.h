#pragma once

namespace engine {
class World;
}

namespace vehiclekit {

/// What the driver asks of the car this step.
///
/// Two sources add up: the on-screen PedalControls as the front end presses them, and the named controls
/// held in world.controls() ("throttle" 0..1, "brake" 0..1, "steer" -1..1, "handbrake" 0 or 1) by the
/// keyboard, a game controller or an automation script's `input` command. A named control acts through
/// the scene's on-screen controls for it: while the scene has some, it counts only when one of them can be
/// pressed (active, enabled, interactable), so hiding the drive controls stops the car as it stops a
/// player's fingers. A scene without on-screen controls for it takes the named control directly.
struct DriveInput {
    float throttle = 0; ///< 0..1
    float brake = 0;    ///< 0..1
    float steer = 0;    ///< -1 (full left) .. 1 (full right)
    bool handbrake = false;

    static DriveInput read(engine::World& world);
};

} // namespace vehiclekit
