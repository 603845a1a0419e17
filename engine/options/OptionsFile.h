#pragma once
// The settings file: plain text, one `name = value` a line, `#` starting a comment line, for example
//
//     volume = 80
//     window = 1600x900
//     fullscreen = off
//     vsync = on
//     quality = auto
//     steering = 100
//     throttle.key1 = Up
//     throttle.key2 = W
//     throttle.pad = righttrigger
//
// An option the file leaves out keeps its default; a line that is not `name = value`, an unknown name, a
// name given twice or a value out of range makes the whole file bad.
#include <string>
#include <string_view>

#include "engine/options/Options.h"

namespace engine {

/// The file's text for these options, every option written.
std::string formatOptions(const Options& options);

/// Reads a settings file's text into `out` (which starts from the defaults). False with the first problem,
/// "line N: NAME: what is wrong", leaving `out` as it was.
bool parseOptions(std::string_view text, Options& out, std::string& problem);

struct LoadedOptions {
    Options options;
    /// Empty when all went well (a missing file is fine: the defaults). Otherwise what the player must be
    /// told: a bad file (moved aside, never deleted, and the defaults used) or one that cannot be read.
    std::string warning;
};

/// Reads the settings file at path. A bad file is moved to "<path>.corrupt-YYYYMMDD-HHMMSS".
LoadedOptions loadOptionsFile(const std::string& path);

/// Writes the options to path atomically: a file beside it, flushed to the disk, then renamed over it, so
/// a crash leaves either the old file or the new one. False with the reason.
bool saveOptionsFile(const std::string& path, const Options& options, std::string& error);

} // namespace engine
