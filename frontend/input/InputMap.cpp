/*
 * Turns SDL keyboard and controller events into one-off actions and into the state that the
 * driving controls are computed from. handle() sorts each event: presses go into the caller's
 * InputActions, held keys and open controllers are remembered here. apply() then reads that state
 * through the bindings and writes the controls that changed, and pollStick() turns a leaning stick
 * into focus moves. While a capture waits, presses answer it instead of acting. Scripts come in by
 * the same path, through synthetic keys and a virtual controller.
 */
#include "frontend/input/InputMap.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Controls.h"

namespace frontend {
namespace {

using engine::Action;
using engine::NavDirection;

constexpr float kDeadZone = 0.15f;
constexpr float kCaptureAxis = 0.6f; ///< how far a stick or trigger must go to be a capture's answer
constexpr float kStickMenu = 0.6f;   ///< how far the stick must lean to move the focus
constexpr double kStickFirstRepeat = 0.4, kStickRepeat = 0.12; ///< s

// Rescales what lies beyond the dead zone so that output starts at 0 without a jump and still
// reaches 1: 0.15 gives 0, 0.575 gives 0.5, 1 gives 1.
float deadZone(float v) { return std::abs(v) < kDeadZone ? 0 : (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone); }

std::optional<NavDirection> arrow(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP: return NavDirection::Up;
    case SDLK_DOWN: return NavDirection::Down;
    case SDLK_LEFT: return NavDirection::Left;
    case SDLK_RIGHT: return NavDirection::Right;
    default: return std::nullopt;
    }
}

std::optional<NavDirection> dpad(SDL_GameControllerButton b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavDirection::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavDirection::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavDirection::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavDirection::Right;
    default: return std::nullopt;
    }
}

} // namespace

InputMap::~InputMap() {
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
    if (m_virtual) {
        // The id has to be read while the joystick is open. It then finds the device again,
        // because detaching takes a device index, and those shift as devices come and go.
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_virtual);
        SDL_JoystickClose(m_virtual);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

// Returns true when the key was used up by a capture. The capture ends with a cancel, a cleared
// slot or a key name; an ordinary key during a controller capture is swallowed and the wait goes
// on.
bool InputMap::captureKey(SDL_Keycode key, InputActions& actions) {
    if (m_capture == Capture::None) return false;
    if (key == SDLK_ESCAPE) actions.captureCancelled = true;
    else if (key == SDLK_BACKSPACE || key == SDLK_DELETE) actions.captured = "";
    else if (m_capture == Capture::Key) actions.captured = SDL_GetKeyName(key);
    else return true; // a key while a controller input is awaited: ignored
    m_capture = Capture::None;
    return true;
}

void InputMap::press(const SDL_KeyboardEvent& e, InputActions& actions) {
    const SDL_Keycode key = e.keysym.sym;
    // Auto-repeats cannot answer a capture: if Enter started one and is still held, its repeats
    // skip this line and the next one drops them.
    if (!e.repeat && captureKey(key, actions)) return;
    if (m_capture != Capture::None) return;
    if (auto direction = arrow(key)) actions.navigation.push_back({NavCommand::Move, *direction});
    if (key == SDLK_TAB)
        actions.navigation.push_back({(e.keysym.mod & KMOD_SHIFT) ? NavCommand::Previous : NavCommand::Next});
    if (e.repeat) return; // only the UI's moves repeat
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE)
        actions.navigation.push_back({NavCommand::Press});
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || m_bindings.hasKey(Action::Pause, key)) actions.back = true;
    if (m_bindings.hasKey(Action::Screenshot, key)) actions.screenshot = true;
    if (key == SDLK_F1) actions.help = true;
    // The toggles are only noted here, as the controls are not at hand until apply().
    if (key == SDLK_F5) m_toggleAutopilot = true;
    if (key == SDLK_F3) m_toggleFps = true;
}

void InputMap::pressPad(SDL_GameControllerButton b, InputActions& actions) {
    if (m_capture == Capture::Pad) {
        actions.captured = padInputName(b);
        m_capture = Capture::None;
        return;
    }
    if (m_capture != Capture::None) return;
    if (auto direction = dpad(b)) actions.navigation.push_back({NavCommand::Move, *direction});
    if (b == SDL_CONTROLLER_BUTTON_A) actions.navigation.push_back({NavCommand::Press});
    if (b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK || m_bindings.hasButton(Action::Pause, b))
        actions.back = true;
    if (m_bindings.hasButton(Action::Screenshot, b)) actions.screenshot = true;
}

// Small movements are passed over so that drift or a light touch does not answer; the sign is
// kept, so the two directions of a stick bind separately.
void InputMap::captureAxis(const SDL_ControllerAxisEvent& motion, InputActions& actions) {
    if (m_capture != Capture::Pad) return;
    const float v = static_cast<float>(motion.value) / 32767.0f;
    if (std::abs(v) < kCaptureAxis) return;
    actions.captured = padInputName(static_cast<SDL_GameControllerAxis>(motion.axis), v < 0 ? -1 : 1);
    m_capture = Capture::None;
}

bool InputMap::handle(const SDL_Event& e, InputActions& actions) {
    switch (e.type) {
    case SDL_KEYDOWN:
        press(e.key, actions);
        // Comes after press(), and as this is a set, repeats add nothing.
        m_keys.insert(e.key.keysym.sym);
        return true;
    case SDL_KEYUP: m_keys.erase(e.key.keysym.sym); return true;
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here `which` is an instance id, the key of m_pads; in the added event above it is a
        // device index.
        if (auto it = m_pads.find(e.cdevice.which); it != m_pads.end()) {
            SDL_GameControllerClose(it->second);
            m_pads.erase(it);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        pressPad(static_cast<SDL_GameControllerButton>(e.cbutton.button), actions);
        return true;
    case SDL_CONTROLLERAXISMOTION: captureAxis(e.caxis, actions); return true;
    default: return false;
    }
}

void InputMap::openPad(int deviceIndex) {
    // The virtual controller is opened directly by setVirtualPad(), so its own added event finds
    // it here.
    if (m_pads.count(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return; // open already
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

bool InputMap::setSyntheticKey(const std::string& name, bool down, InputActions& actions) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    // Only a change from up to down counts as a press, so holding a key that is already down, by
    // script or by hand, fires no action again.
    if (down && !m_synthetic.count(key) && !m_keys.count(key)) {
        SDL_KeyboardEvent e{};
        e.keysym.sym = key;
        e.keysym.mod = static_cast<Uint16>(SDL_GetModState());
        press(e, actions);
    }
    if (down) m_synthetic.insert(key);
    else m_synthetic.erase(key);
    return true;
}

// Keys held by a script stay down, since they do not depend on the window's focus.
void InputMap::releaseKeys() { m_keys.clear(); }

// The controller pushed furthest wins, sign included: 0.3 and -0.8 give -0.8. The clamp is for the
// raw minimum, -32768, which lands just below -1.
float InputMap::axis(SDL_GameControllerAxis a) const {
    float v = 0;
    for (auto& [id, pad] : m_pads) {
        float p = static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
        if (std::abs(p) > std::abs(v)) v = p;
    }
    return std::clamp(v, -1.0f, 1.0f);
}

bool InputMap::button(SDL_GameControllerButton b) const {
    return std::any_of(m_pads.begin(), m_pads.end(),
                       [&](auto& p) { return SDL_GameControllerGetButton(p.second, b) != 0; });
}

float InputMap::value(Action a) const {
    const ResolvedBinding& r = m_bindings.of(a);
    float v = std::any_of(r.keys.begin(), r.keys.end(), [&](SDL_Keycode k) { return held(k); }) ? 1.0f : 0.0f;
    if (r.pad.button != SDL_CONTROLLER_BUTTON_INVALID && button(r.pad.button)) v = 1;
    // The sign picks one half of the axis and makes it positive: with sign -1, an axis at -0.575
    // counts as 0.5 and one at 0.575 as 0. The largest source wins, so a held key still gives 1.
    if (r.pad.axis != SDL_CONTROLLER_AXIS_INVALID)
        v = std::max(v, deadZone(std::max(0.0f, static_cast<float>(r.pad.sign) * axis(r.pad.axis))));
    return v;
}

void InputMap::apply(engine::Controls& controls) {
    // Left and right held equally cancel out. The clamp keeps a steering factor above 1 within the
    // control's range.
    const float steer =
        std::clamp((value(Action::SteerRight) - value(Action::SteerLeft)) * m_bindings.steering, -1.0f, 1.0f);
    const std::pair<const char*, float> values[] = {{"throttle", value(Action::Throttle)},
                                                    {"brake", value(Action::Brake)},
                                                    {"steer", steer},
                                                    {"handbrake", value(Action::Handbrake) > 0.5f ? 1.0f : 0.0f},
                                                    {"reset", value(Action::Reset) > 0.5f ? 1.0f : 0.0f}};
    for (auto [name, v] : values) {
        auto it = m_written.find(name);
        // An unchanged value is not written again, which leaves alone what others have set
        // meanwhile. m_written starts empty, so the first call writes all five.
        if (it != m_written.end() && it->second == v) continue;
        m_written[name] = v;
        controls.set(name, v);
    }
    // A toggle rather than a held key: it flips what the control holds, whoever set it.
    if (m_toggleAutopilot) controls.set("autopilot", controls.get("autopilot") > 0.5f ? 0.0f : 1.0f);
    if (m_toggleFps) controls.set("fps", controls.get("fps") > 0.5f ? 0.0f : 1.0f);
    // These are flags, not counts: two presses between calls flip the control once.
    m_toggleAutopilot = m_toggleFps = false;
}

void InputMap::pollStick(double seconds, InputActions& actions) {
    const float x = axis(SDL_CONTROLLER_AXIS_LEFTX), y = axis(SDL_CONTROLLER_AXIS_LEFTY);
    std::optional<NavDirection> now;
    // The longer axis decides, and a tie goes to up or down: x and y both at 0.7 give Down.
    if (std::max(std::abs(x), std::abs(y)) >= kStickMenu)
        now = std::abs(x) > std::abs(y) ? (x < 0 ? NavDirection::Left : NavDirection::Right)
                                        : (y < 0 ? NavDirection::Up : NavDirection::Down);
    // A new direction moves at once and restarts the longer first wait; going back to the centre
    // also lands here, so the next lean counts as new. During a capture the direction is tracked
    // but moves nothing.
    if (now != m_stick) {
        m_stick = now;
        m_stickRepeat = kStickFirstRepeat;
        if (now && m_capture == Capture::None) actions.navigation.push_back({NavCommand::Move, *now});
        return;
    }
    if (!now || m_capture != Capture::None) return;
    m_stickRepeat -= seconds;
    if (m_stickRepeat > 0) return;
    // Time overshot is dropped, so a slow frame gives one move and not a burst. With calls 0.25 s
    // apart, a held stick moves at 0, 0.5 and 0.75 s.
    m_stickRepeat = kStickRepeat;
    actions.navigation.push_back({NavCommand::Move, *now});
}

// The controller is attached on first use and kept until destruction. SDL applies the values set
// here at its next joystick update, which polling for events also does.
bool InputMap::setVirtualPad(const std::string& name, float value) {
    if (!m_virtual) {
        // A scripted window may never hold the system's focus (an offscreen one never does), and SDL drops
        // controller events of an unfocused window unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index < 0 || !(m_virtual = SDL_JoystickOpen(index))) return false;
        openPad(index); // before its first press, which would otherwise come before it is open
    }
    // A virtual game controller's buttons and axes are numbered as SDL numbers a controller's.
    bool set = false;
    // Button names are tried before axis names; a button counts as pressed above 0.5, an axis
    // takes the value clamped to -1..1.
    if (const auto b = SDL_GameControllerGetButtonFromString(name.c_str()); b != SDL_CONTROLLER_BUTTON_INVALID)
        set = SDL_JoystickSetVirtualButton(m_virtual, b, value > 0.5f ? 1 : 0) == 0;
    else if (const auto a = SDL_GameControllerGetAxisFromString(name.c_str()); a != SDL_CONTROLLER_AXIS_INVALID)
        set = SDL_JoystickSetVirtualAxis(m_virtual, a,
                                         static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f)) == 0;
    return set;
}

} // namespace frontend
