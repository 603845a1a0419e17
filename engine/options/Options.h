#pragma once
// The player's options that are not the game's own saved progress: the master volume, the window, the
// steering and the keys and controller inputs of each driving action. They live in a settings file of
// their own (engine/options/OptionsFile.h); the windowed front end applies them.
#include <array>
#include <string>
#include <string_view>

namespace engine {

/// The actions a player can rebind, in the order the options screen lists them.
enum class Action { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Reset, Pause, Screenshot };
inline constexpr int kActionCount = 8;

/// What presses an action: up to two keys (SDL key names: "Up", "W", "Left Shift") and one controller
/// input (an SDL controller button, "a", "dpup", "start"; a trigger, "righttrigger"; or a stick's half,
/// "leftx-" or "leftx+"). Empty: none.
struct Binding {
    std::string key1, key2, pad;
    bool operator==(const Binding&) const = default;
};

/// How much the 3D view draws. Auto: what the front end picks for the graphics driver it runs on (low on a
/// software renderer, high on real hardware).
enum class PictureQuality { Auto, Low, High };

struct Options {
    static constexpr int kMinVolume = 0, kMaxVolume = 100;      ///< %
    static constexpr int kMinSteering = 50, kMaxSteering = 150; ///< %
    static constexpr int kMinWindow = 320, kMaxWindow = 16384;  ///< px, either side

    int volume = 100;       ///< master volume (%), over the game's own sound switch
    int windowWidth = 1280; ///< px, of the window when not full screen
    int windowHeight = 720; ///< px
    bool fullscreen = false;
    bool vsync = true;
    PictureQuality quality = PictureQuality::Auto;
    int steering = 100; ///< how far keys and sticks turn the wheels (%): the steer they give, times this
    std::array<Binding, kActionCount> bindings = defaultBindings();

    Binding& binding(Action a) { return bindings[static_cast<size_t>(a)]; }
    const Binding& binding(Action a) const { return bindings[static_cast<size_t>(a)]; }
    bool operator==(const Options&) const = default;

    static std::array<Binding, kActionCount> defaultBindings();
};

/// "throttle", "steer-left", ... as the settings file names an action.
std::string_view actionName(Action a);
/// "Throttle", "Steer left", ... as the options screen shows it.
std::string_view actionLabel(Action a);
/// "auto", "low" or "high", as the settings file and the command line name a picture quality.
std::string_view pictureQualityName(PictureQuality q);
/// The quality of that name; false for any other text.
bool pictureQualityFromName(std::string_view name, PictureQuality& out);
/// A controller input as a player reads it: "A", "RT", "Stick left", "D-pad up"; "" for none.
std::string padLabel(std::string_view name);

} // namespace engine
