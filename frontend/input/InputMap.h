#pragma once
// Keyboard and game controllers drive the same named controls as the on-screen pedals and steering, by
// the player's bindings (the options screen; defaults below), and move the UI's focus:
//   Up / W            throttle          Down / S     brake
//   Left / A, Right / D  steer -1 / +1  Space        handbrake
//   R                 reset             Esc          back or pause (the way-back button)
//   F12               screenshot        F1           the controls help
//   F5                autopilot on or off (toggles whatever holds it now, a script's `autopilot` too)
//   F3                the frame-rate overlay on or off (the control "fps")
//   Controller: right trigger throttle, left trigger brake, left stick steer, A handbrake, Y reset,
//   Start pause; B or Back: back.
// The UI's keys are fixed: the arrows (and a controller's d-pad and left stick) move the focus, Tab and
// Shift+Tab step through it, Enter and Space (a controller's A) press, Esc (B, Back) goes back.
#include <SDL2/SDL.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/FocusOrder.h"
#include "frontend/input/KeyBindings.h"

namespace engine {
class Controls;
}

namespace frontend {

/// A move of the UI's focus asked for by a key or a controller.
struct NavCommand {
    enum Kind { Move, Next, Previous, Press } kind = Move;
    engine::NavDirection direction = engine::NavDirection::Down;
};

/// Actions that fire once per press.
struct InputActions {
    bool back = false;
    bool screenshot = false;
    bool help = false;
    std::vector<NavCommand> navigation;
    /// A capture's answer: the settings name of the key or controller input pressed ("" clears the slot).
    std::optional<std::string> captured;
    bool captureCancelled = false;
};

class InputMap {
public:
    /// What a rebinding waits for.
    enum class Capture { None, Key, Pad };

    InputMap() = default;
    ~InputMap();
    InputMap(const InputMap&) = delete;
    InputMap& operator=(const InputMap&) = delete;

    void setBindings(KeyBindings bindings) { m_bindings = std::move(bindings); }
    const KeyBindings& bindings() const { return m_bindings; }
    /// While set, the next key (Key) or controller input (Pad) is the capture's answer instead of an action;
    /// Esc cancels and Backspace clears either.
    void setCapture(Capture capture) { m_capture = capture; }

    /// Takes keyboard and controller events; returns true when it used the event.
    bool handle(const SDL_Event& event, InputActions& actions);
    /// A script holds a key (by SDL key name) down or lets it go; false for an unknown name.
    bool setSyntheticKey(const std::string& name, bool down, InputActions& actions);
    /// Forgets held keys (the window lost focus).
    void releaseKeys();
    /// Writes the controls that changed since the last call, so a script's `input` holds until a device moves.
    void apply(engine::Controls& controls);
    /// The left stick held over as menu moves: one at once, then repeating while held. `seconds` since the
    /// last call.
    void pollStick(double seconds, InputActions& actions);

    /// A script's virtual controller: presses a button or moves an axis (-1..1) as a real one would.
    /// False for a name SDL does not know, or when no virtual controller can be attached.
    bool setVirtualPad(const std::string& name, float value);

private:
    void openPad(int deviceIndex);
    bool held(SDL_Keycode key) const { return m_keys.count(key) || m_synthetic.count(key); }
    void press(const SDL_KeyboardEvent& key, InputActions& actions);
    void pressPad(SDL_GameControllerButton button, InputActions& actions);
    bool captureKey(SDL_Keycode key, InputActions& actions);
    void captureAxis(const SDL_ControllerAxisEvent& motion, InputActions& actions);
    float axis(SDL_GameControllerAxis a) const;
    bool button(SDL_GameControllerButton b) const;
    /// How far an action is pressed now, 0..1, by its keys or its controller input.
    float value(engine::Action a) const;

    KeyBindings m_bindings = KeyBindings::from(engine::Options{});
    Capture m_capture = Capture::None;
    std::set<SDL_Keycode> m_keys;
    std::set<SDL_Keycode> m_synthetic;
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
    std::map<std::string, float> m_written;
    bool m_toggleAutopilot = false;              ///< F5 was pressed since the last apply()
    bool m_toggleFps = false;                    ///< F3 was pressed since the last apply()
    std::optional<engine::NavDirection> m_stick; ///< the direction the stick is held in, for menu moves
    double m_stickRepeat = 0;                    ///< seconds until it moves again
    SDL_Joystick* m_virtual = nullptr;           ///< a script's controller
};

} // namespace frontend
