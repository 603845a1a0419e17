#include "frontend/input/InputMap.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Controls.h"

namespace frontend {
namespace {

constexpr float kDeadZone = 0.15f;

float deadZone(float v) { return std::abs(v) < kDeadZone ? 0 : (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone); }

} // namespace

InputMap::~InputMap() {
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
}

void InputMap::press(SDL_Keycode key, InputActions& actions) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) actions.back = true;
    if (key == SDLK_F12) actions.screenshot = true;
    if (key == SDLK_F1) actions.help = true;
    if (key == SDLK_F5) m_toggleAutopilot = true;
}

bool InputMap::handle(const SDL_Event& e, InputActions& actions) {
    switch (e.type) {
    case SDL_KEYDOWN:
        if (!e.key.repeat) press(e.key.keysym.sym, actions);
        m_keys.insert(e.key.keysym.sym);
        return true;
    case SDL_KEYUP: m_keys.erase(e.key.keysym.sym); return true;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = m_pads.find(e.cdevice.which); it != m_pads.end()) {
            SDL_GameControllerClose(it->second);
            m_pads.erase(it);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
            e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            actions.back = true;
        return true;
    default: return false;
    }
}

bool InputMap::setSyntheticKey(const std::string& name, bool down, InputActions& actions) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    if (down && !m_synthetic.count(key) && !m_keys.count(key)) press(key, actions);
    if (down) m_synthetic.insert(key);
    else m_synthetic.erase(key);
    return true;
}

void InputMap::releaseKeys() { m_keys.clear(); }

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

void InputMap::apply(engine::Controls& controls) {
    auto key = [&](SDL_Keycode a, SDL_Keycode b) { return held(a) || held(b) ? 1.0f : 0.0f; };
    const float throttle = std::max(key(SDLK_UP, SDLK_w), deadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    const float brake = std::max(key(SDLK_DOWN, SDLK_s), deadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    const float steer = std::clamp(
        key(SDLK_RIGHT, SDLK_d) - key(SDLK_LEFT, SDLK_a) + deadZone(axis(SDL_CONTROLLER_AXIS_LEFTX)), -1.0f, 1.0f);
    const float handbrake = std::max(key(SDLK_SPACE, SDLK_SPACE), button(SDL_CONTROLLER_BUTTON_A) ? 1.0f : 0.0f);
    const float reset = std::max(key(SDLK_r, SDLK_r), button(SDL_CONTROLLER_BUTTON_Y) ? 1.0f : 0.0f);
    const std::pair<const char*, float> values[] = {
        {"throttle", throttle}, {"brake", brake}, {"steer", steer}, {"handbrake", handbrake}, {"reset", reset}};
    for (auto [name, value] : values) {
        auto it = m_written.find(name);
        if (it != m_written.end() && it->second == value) continue;
        m_written[name] = value;
        controls.set(name, value);
    }
    // A toggle rather than a held key: it flips what the control holds, whoever set it.
    if (m_toggleAutopilot) controls.set("autopilot", controls.get("autopilot") > 0.5f ? 0.0f : 1.0f);
    m_toggleAutopilot = false;
}

const std::vector<std::string>& InputMap::helpLines() {
    static const std::vector<std::string> lines = {
        "Up / W: accelerate",
        "Down / S: brake, reverse",
        "Left / A, Right / D: steer",
        "Space: handbrake",
        "R: reset the car",
        "F5: autopilot on / off",
        "Esc: back / pause",
        "F12: screenshot",
        "F1: hide this help",
        "Mouse or touch: press the on-screen pedals and buttons",
        "Controller: triggers drive, left stick steers, A handbrake, Y reset, B back"};
    return lines;
}

} // namespace frontend
