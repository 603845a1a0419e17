/*
 * Turns the key and controller names in the options into SDL codes, and codes or bindings back
 * into text. KeyBindings::from goes through the actions by index, looks up both key names with SDL
 * and hands the pad name to parsePadInput, so hasKey later compares codes and not strings.
 */
#include "frontend/input/KeyBindings.h"

#include <algorithm>

namespace frontend {

PadInput parsePadInput(std::string_view name) {
    PadInput in;
    if (name.empty()) return in;
    const std::string text(name);
    // The whole name is tried as a button before a sign is cut off: "a" ends here, while "leftx-"
    // is no button and goes on to the axis lookup.
    if (const auto b = SDL_GameControllerGetButtonFromString(text.c_str()); b != SDL_CONTROLLER_BUTTON_INVALID) {
        in.button = b;
        return in;
    }
    const char last = text.back();
    const bool half = last == '+' || last == '-';
    // "leftx-" becomes axis "leftx" with sign -1. Plain "leftx" and "righttrigger+" are both
    // turned down below, because half equals trigger for them.
    const std::string axisName = half ? text.substr(0, text.size() - 1) : text;
    const auto a = SDL_GameControllerGetAxisFromString(axisName.c_str());
    const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A stick needs its half; a trigger has only one.
    if (a == SDL_CONTROLLER_AXIS_INVALID || half == trigger) return in;
    in.axis = a;
    in.sign = last == '-' ? -1 : 1;
    return in;
}

std::string padInputName(SDL_GameControllerButton button) {
    const char* n = SDL_GameControllerGetStringForButton(button);
    return n ? n : "";
}

std::string padInputName(SDL_GameControllerAxis axis, int sign) {
    const char* n = SDL_GameControllerGetStringForAxis(axis);
    if (!n) return "";
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The sign is added for sticks only, so that parsePadInput accepts the result.
    return std::string(n) + (trigger ? "" : sign < 0 ? "-" : "+");
}

bool KeyBindings::hasKey(engine::Action a, SDL_Keycode key) const {
    const auto& keys = of(a).keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

KeyBindings KeyBindings::from(const engine::Options& options, std::vector<std::string>* problems) {
    KeyBindings out;
    // A percentage becomes a factor: 50 gives 0.5.
    out.steering = static_cast<float>(options.steering) / 100.0f;
    auto complain = [&](engine::Action a, const char* slot, const std::string& name, const char* kind) {
        if (problems)
            problems->push_back(std::string(engine::actionName(a)) + slot + ": no " + kind + " is named '" + name +
                                "'; it is left unbound");
    };
    for (int i = 0; i < engine::kActionCount; ++i) {
        const auto a = static_cast<engine::Action>(i);
        const engine::Binding& b = options.binding(a);
        ResolvedBinding& r = out.actions[static_cast<size_t>(i)];
        // If key1 is empty or unknown, key2 becomes keys[0], so a position in keys does not tell
        // the slot.
        for (auto [name, slot] : {std::pair{&b.key1, ".key1"}, std::pair{&b.key2, ".key2"}}) {
            if (name->empty()) continue;
            const SDL_Keycode key = SDL_GetKeyFromName(name->c_str());
            if (key == SDLK_UNKNOWN) complain(a, slot, *name, "key");
            else r.keys.push_back(key);
        }
        r.pad = parsePadInput(b.pad);
        // An empty name means unbound on purpose and gets no complaint.
        if (!b.pad.empty() && !r.pad.valid()) complain(a, ".pad", b.pad, "controller input");
    }
    return out;
}

std::string describeBinding(const engine::Binding& binding) {
    std::string text;
    for (const std::string& part : {binding.key1, binding.key2, engine::padLabel(binding.pad)})
        if (!part.empty()) text += (text.empty() ? "" : " / ") + part;
    return text.empty() ? "(unbound)" : text;
}

} // namespace frontend
