#pragma once
// Keyboard and game controllers drive the same named controls as the on-screen pedals and steering:
//   Up / W            throttle          Down / S     brake
//   Left / A, Right / D  steer -1 / +1  Space        handbrake
//   R                 reset             Esc          back or pause (the topmost way-back button)
//   F5                autopilot on or off (toggles whatever holds it now, a script's `autopilot` too)
//   F12               screenshot        F1           the controls help
//   Controller: right trigger throttle, left trigger brake, left stick steer, A handbrake, Y reset,
//   B or Back: back, Start: pause.
#include <SDL2/SDL.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Controls;
}

namespace frontend {

/// Actions that fire once per press.
struct InputActions {
    bool back = false;
    bool screenshot = false;
    bool help = false;
};

class InputMap {
public:
    InputMap() = default;
    ~InputMap();
    InputMap(const InputMap&) = delete;
    InputMap& operator=(const InputMap&) = delete;

    /// Takes keyboard and controller events; returns true when it used the event.
    bool handle(const SDL_Event& event, InputActions& actions);
    /// A script holds a key (by SDL key name) down or lets it go; false for an unknown name.
    bool setSyntheticKey(const std::string& name, bool down, InputActions& actions);
    /// Forgets held keys (the window lost focus).
    void releaseKeys();
    /// Writes the controls that changed since the last call, so a script's `input` holds until a device moves.
    void apply(engine::Controls& controls);

    /// One line per binding, for the help overlay.
    static const std::vector<std::string>& helpLines();

private:
    bool held(SDL_Keycode key) const { return m_keys.count(key) || m_synthetic.count(key); }
    void press(SDL_Keycode key, InputActions& actions);
    float axis(SDL_GameControllerAxis a) const;
    bool button(SDL_GameControllerButton b) const;

    std::set<SDL_Keycode> m_keys;
    std::set<SDL_Keycode> m_synthetic;
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
    std::map<std::string, float> m_written;
    bool m_toggleAutopilot = false; ///< F5 was pressed since the last apply()
};

} // namespace frontend
