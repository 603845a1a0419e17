#pragma once
// The player's bindings (engine/options/Options.h) as SDL keys and controller inputs.
#include <SDL2/SDL.h>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/options/Options.h"

namespace frontend {

/// A controller input: a button, or one half of an axis (a trigger's only half is its positive one).
struct PadInput {
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
    int sign = 1; ///< +1 or -1: which half of the axis
    bool valid() const { return button != SDL_CONTROLLER_BUTTON_INVALID || axis != SDL_CONTROLLER_AXIS_INVALID; }
};

/// "a", "dpup", "righttrigger", "leftx-", "leftx+": as the settings file writes controller inputs. An
/// unknown name is not valid().
PadInput parsePadInput(std::string_view name);
/// The settings-file name of a button, or of an axis's half.
std::string padInputName(SDL_GameControllerButton button);
std::string padInputName(SDL_GameControllerAxis axis, int sign);

struct ResolvedBinding {
    std::vector<SDL_Keycode> keys;
    PadInput pad;
};

/// Every action's keys and controller input, with the steering factor.
struct KeyBindings {
    std::array<ResolvedBinding, engine::kActionCount> actions;
    float steering = 1; ///< the steer keys and sticks give, times this

    const ResolvedBinding& of(engine::Action a) const { return actions[static_cast<size_t>(a)]; }
    bool hasKey(engine::Action a, SDL_Keycode key) const;
    bool hasButton(engine::Action a, SDL_GameControllerButton button) const { return of(a).pad.button == button; }

    /// The options' bindings. A key or controller name SDL does not know leaves that slot unbound, with one
    /// line saying so in `problems`.
    static KeyBindings from(const engine::Options& options, std::vector<std::string>* problems = nullptr);
};

/// "Up / W / RT": what presses an action, for the help.
std::string describeBinding(const engine::Binding& binding);

} // namespace frontend
