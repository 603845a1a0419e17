#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/RewardedPolicy.h"

/// Everything the command line can say. Defaults are what a plain `stuntfall` run gets.
struct CommandLine {
    // --- runs ----------------------------------------------------------------------------------------
    bool headless = false;
    std::string scene;                 ///< first scene; empty: the game's own choice (splash, menu or the engine demo)
    std::string script;                ///< automation script file, "-" for stdin, empty for none
    double fps = 60;                   ///< simulated frames per second of a headless run (Hz)
    std::string dataDir;               ///< empty: the player's data directory
    std::string contentRoot;           ///< folder holding scenes/, levels/ and so on
    std::optional<std::uint64_t> seed; ///< none: a fixed seed headless, a fresh one in a window
    bool verbose = false;
    bool help = false;
    bool helpScript = false; ///< print the automation-script language and exit
    bool version = false;
    bool skipSplash = false;
    bool noSave = false; ///< play on a copy of the saved progress in memory, keeping nothing; takes no lock
    bool watch = false;  ///< rebuild the level being played when its file changes on disk
    std::string adsRewarded = "always"; ///< rewarded-video availability as written
    sdk::RewardedPolicy rewardedPolicy = sdk::rewarded::Always{};

    // --- windowed front end ------------------------------------------------------------------------
    bool windowed = false;
    bool fullscreen = false;
    int width = 0, height = 0; ///< window size (px); 0: the front end's default
    std::optional<bool> vsync; ///< none: the front end's default
    bool mute = false;
    int benchFrames = 0; ///< > 0: draw this many frames, report the frame times and quit
    std::string quality; ///< "low" or "high"; empty: low on a software renderer, else high

    std::vector<std::string> arguments; ///< the arguments as given, for the log file's first line
};

/// The outcome of reading the arguments: the options, or the first problem found.
struct ParsedCommandLine {
    CommandLine options;
    std::string error; ///< empty when the arguments were good

    bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name. Flags take their value as the next argument or after '='
/// ("--fps 30", "--fps=30"); a repeated flag keeps its last value.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

/// The --help text: every flag with what it does.
std::string usageText();

/// "stuntfall VERSION".
std::string versionText();
