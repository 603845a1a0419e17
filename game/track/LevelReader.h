#pragma once
#include <optional>
#include <string_view>

#include "game/track/LevelError.h"
#include "game/track/LevelLayout.h"

namespace game {

/// A level file read: the laid-out level when the file has no problem, else every problem found.
struct LevelReadResult {
    std::optional<LevelLayout> layout;
    LevelErrors errors;
};

/// Reads a level file (the format is described in content/levels/README.md) and lays out its course:
/// the track's parts, the behaviour pieces to copy, the route with its planned speeds. Pure: the text and
/// the file's name (for the messages) in, the level or its located problems out; never throws on any text.
/// A level with any problem has no layout: an unknown piece, a value out of range, a course that does not
/// begin at its start pad or end in its finish bay, a jump that cannot be made, a course that runs into
/// itself, a fall that would cost more than 30 s of driving.
LevelReadResult readLevel(std::string_view text, std::string_view file);

} // namespace game
