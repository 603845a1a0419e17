/*
 * Reads the program's arguments into a CommandLine with the help of one table, which pairs each
 * flag with its placeholder, help text and a function that checks and stores the value.
 * parseCommandLine() splits an argument into name and value, looks the name up and runs that
 * function; the first message that is not empty ends the parse. Combinations are checked once at
 * the end, so they do not depend on the order of the flags. usageText() prints the same table, so
 * a row added there is both parsed and listed in the help.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#ifndef STUNTFALL_VERSION
#define STUNTFALL_VERSION "0.0.0"
#endif

namespace {

/// Reads a value into the options; returns an error message, or empty when the value is good.
using Apply = std::function<std::string(CommandLine&, std::string_view)>;

// One row of the table. A null value marks a switch: the parser then refuses "=..." after the
// name, leaves the next argument alone and hands apply an empty view.
struct Flag {
    const char* name;
    const char* value; ///< placeholder shown in the help; nullptr for a flag without a value
    const char* help;
    Apply apply;
};

// Accepts the text only when from_chars reads all of it: "30" passes, "30x" stops at the x, " 30"
// and "+30" do not start a number, and a value too big for T sets error. After a refused "30x" out
// already holds 30, so callers parse into a local and copy it once their checks pass.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc{} && stop == end;
}

// Leaves out alone and returns a message on failure. applySize() uses only whether that message is
// empty and gives its own instead.
std::string positiveInt(std::string_view text, int& out, int max) {
    int v = 0;
    if (!parseWhole(text, v) || v <= 0 || v > max)
        return "'" + std::string(text) + "' is not a whole number from 1 to " + std::to_string(max);
    out = v;
    return {};
}

// Builds the function for a switch from a pointer to the member it turns on, so one lambda serves
// all the plain bool flags. Giving such a switch twice changes nothing.
Apply setFlag(bool CommandLine::*member) {
    return [member](CommandLine& c, std::string_view) {
        c.*member = true;
        return std::string();
    };
}

Apply setText(std::string CommandLine::*member) {
    return [member](CommandLine& c, std::string_view v) {
        if (v.empty()) return std::string("needs a value");
        c.*member = std::string(v);
        return std::string();
    };
}

std::string applyFps(CommandLine& c, std::string_view v) {
    double fps = 0;
    // from_chars also reads "nan" and "inf" as doubles. A NaN is neither below 1 nor above 1000,
    // so only the isfinite test refuses it. Fractions and exponents are fine: "29.97" and "1e2"
    // pass.
    if (!parseWhole(v, fps) || !std::isfinite(fps) || fps < 1 || fps > 1000)
        return "'" + std::string(v) + "' is not a frame rate from 1 to 1000";
    c.fps = fps;
    return {};
}

std::string applySeed(CommandLine& c, std::string_view v) {
    std::uint64_t seed = 0;
    // from_chars takes no minus sign for an unsigned type, so "-1" is refused instead of wrapping
    // round to a huge seed. 0 is a seed like the others, since "not given" is the empty optional.
    if (!parseWhole(v, seed)) return "'" + std::string(v) + "' is not a whole number from 0 to 18446744073709551615";
    c.seed = seed;
    return {};
}

std::string applyRewarded(CommandLine& c, std::string_view v) {
    auto policy = sdk::parseRewardedPolicy(v);
    if (!policy) return "'" + std::string(v) + "' is not always, never or every:SECONDS";
    // The text and the policy parsed from it are stored together, so they cannot disagree after a
    // bad value.
    c.adsRewarded = std::string(v);
    c.rewardedPolicy = *policy;
    return {};
}

std::string applySize(CommandLine& c, std::string_view v) {
    const auto x = v.find('x');
    int w = 0, h = 0;
    // The split is at the first x. "1280x720" gives 1280 and 720; "1280x720x2" leaves "720x2" for
    // the height, which parseWhole() refuses, as it does the empty width of "x720". Both numbers
    // are stored only after both have passed.
    if (x == std::string_view::npos || !positiveInt(v.substr(0, x), w, 16384).empty() ||
        !positiveInt(v.substr(x + 1), h, 16384).empty())
        return "'" + std::string(v) + "' is not a size WIDTHxHEIGHT in pixels, such as 1280x720";
    c.width = w;
    c.height = h;
    return {};
}

std::string applyVsync(CommandLine& c, std::string_view v) {
    if (v != "on" && v != "off") return "'" + std::string(v) + "' is not on or off";
    c.vsync = v == "on";
    return {};
}

std::string applyQuality(CommandLine& c, std::string_view v) {
    if (v != "low" && v != "high") return "'" + std::string(v) + "' is not low or high";
    c.quality = std::string(v);
    return {};
}

// Built on the first call and constant from then on, so the pointers findFlag() returns stay good
// for the whole run. The help lists the flags in the order of these rows.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--headless", nullptr, "run without a window on a simulated clock", setFlag(&CommandLine::headless)},
        {"--scene", "NAME", "start in scene NAME (content/scenes/NAME.json)", setText(&CommandLine::scene)},
        {"--script", "FILE",
         "run an automation script (- reads it from stdin): in the window in real time, or "
         "with --headless on a simulated clock",
         setText(&CommandLine::script)},
        {"--fps", "N", "simulated frames per second of a headless run (default 60)", applyFps},
        {"--data-dir", "DIR", "keep saved progress, logs and analytics in DIR", setText(&CommandLine::dataDir)},
        {"--content", "DIR", "read scenes and other game data from DIR", setText(&CommandLine::contentRoot)},
        {"--seed", "N", "seed all randomness (default: 1 headless, a fresh seed in a window)", applySeed},
        {"--verbose", nullptr, "also write the debug and error logs to stderr", setFlag(&CommandLine::verbose)},
        {"--skip-splash", nullptr, "skip the consent and splash scene", setFlag(&CommandLine::skipSplash)},
        {"--no-save", nullptr,
         "play without saving: the saved progress is shown, nothing of this run is kept (also beside another game)",
         setFlag(&CommandLine::noSave)},
        {"--watch", nullptr, "rebuild the level being played when its file changes, keeping the car in place",
         setFlag(&CommandLine::watch)},
        {"--ads-rewarded", "POLICY", "rewarded videos: always, never or every:SECONDS (default always)", applyRewarded},
        {"--windowed", nullptr, "run in a window, or fail (exit 2) where none can open instead of running headless",
         setFlag(&CommandLine::windowed)},
        {"--fullscreen", nullptr, "run full screen this time; like --windowed, fail (exit 2) where no window can open",
         setFlag(&CommandLine::fullscreen)},
        {"--size", "WxH",
         "window size in pixels this time, such as 1280x720; refused past what the display or OpenGL takes", applySize},
        {"--vsync", "on|off", "wait for the display's refresh, or not, this time", applyVsync},
        {"--mute", nullptr, "start with sound off", setFlag(&CommandLine::mute)},
        {"--bench-frames", "N", "after the script (if any), draw N more frames, print their frame times and quit",
         [](CommandLine& c, std::string_view v) { return positiveInt(v, c.benchFrames, 1000000); }},
        {"--quality", "low|high",
         "how much the 3D view draws (default: low on a software renderer such as llvmpipe, else high)", applyQuality},
        {"--help", nullptr, "print this help and exit", setFlag(&CommandLine::help)},
        {"--help-script", nullptr, "print the automation-script language (every command and condition) and exit",
         setFlag(&CommandLine::helpScript)},
        {"--version", nullptr, "print the version and exit", setFlag(&CommandLine::version)},
    };
    return table;
}

const Flag* findFlag(std::string_view name) {
    // The short form has no row of its own, which is why usageText() adds its "(-h)" by hand.
    if (name == "-h") name = "--help";
    for (const Flag& f : flags())
        if (name == f.name) return &f;
    return nullptr;
}

/// Whether the argument after a flag that takes a value is another flag instead: then the value is missing.
/// A lone "-" is a value (stdin).
bool isFlag(std::string_view arg) { return findFlag(arg.substr(0, arg.find('='))) != nullptr; }

std::string checkCombination(const CommandLine& c) {
    if (c.headless && (c.windowed || c.fullscreen))
        return "--headless cannot be combined with --windowed or --fullscreen";
    if (c.headless && c.benchFrames > 0)
        return "--bench-frames times a window's frames: it cannot be combined with --headless";
    return {};
}

/// What is wrong when the value of flag `name` at args[i] should follow it: nothing there, or another flag.
std::string missingValue(const std::vector<std::string>& args, std::size_t i, std::string_view name, const Flag& flag) {
    // Only known flags count as a missing value: "--scene --mute" gives "--scene needs a value
    // NAME before --mute", while "--scene -x" takes "-x" as the name. A value that looks like a
    // flag can still be given after '=', as in "--scene=--mute".
    if (i + 1 < args.size() && !isFlag(args[i + 1])) return {};
    return std::string(name) + " needs a value " + flag.value +
           (i + 1 < args.size() ? " before " + args[i + 1] : std::string());
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    // Set before the loop, so that --content can replace it.
    result.options.contentRoot = STUNTFALL_CONTENT;
    result.options.arguments = args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg, value;
        const auto eq = arg.find('=');
        // Only the first '=' splits, so "--content=a=b" gives the value "a=b". A single dash never
        // splits: "-h=1" is looked up whole and reported as an unknown flag.
        const bool inlineValue = arg.starts_with("--") && eq != std::string_view::npos;
        if (inlineValue) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Flag* flag = findFlag(name);
        if (!flag) {
            // A lone "-" is good only as the value of a flag, so here it is reported like a stray
            // word.
            result.error = arg.starts_with("-") && arg != "-" ? "unknown flag " + std::string(arg)
                                                              : "unexpected argument " + std::string(arg);
            return result;
        }
        if (!flag->value && inlineValue) {
            result.error = std::string(name) + " takes no value";
            return result;
        }
        if (flag->value && !inlineValue) {
            if (result.error = missingValue(args, i, name, *flag); !result.error.empty()) return result;
            // Moving i past the value keeps the loop from reading it as an argument of its own.
            value = args[++i];
        }
        // Catches "--scene=" as well as an empty argument after the flag, since missingValue()
        // does not look at whether the next argument is empty.
        if (flag->value && value.empty()) {
            result.error = std::string(name) + ": needs a value " + flag->value;
            return result;
        }
        if (std::string problem = flag->apply(result.options, value); !problem.empty()) {
            result.error = std::string(name) + ": " + problem;
            return result;
        }
    }
    result.error = checkCombination(result.options);
    return result;
}

std::string usageText() {
    std::string text = "Usage: stuntfall [FLAGS]\n"
                       "Stuntfall, a car-stunt driving game. Without --headless it opens a window (with no display\n"
                       "to open one on, it says so and runs headless, unless --windowed or --fullscreen asks for\n"
                       "a window).\n\nFlags:\n";
    for (const Flag& f : flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "") +
                           (std::string_view(f.name) == "--help" ? " (-h)" : "");
        // Lines the help texts up at column 26: "  --ads-rewarded POLICY" has 23 characters and
        // gets three spaces. A left part of 26 or more gets two spaces and pushes its text to the
        // right.
        if (left.size() < 26) left.resize(26, ' ');
        else left += "  ";
        text += left + f.help + "\n";
    }
    text += "\nExit codes: 0 success (every expectation of a script held), 1 an expectation failed,\n"
            "2 a usage, script or scene error.\n";
    return text;
}

std::string versionText() { return std::string("stuntfall ") + STUNTFALL_VERSION; }
