#pragma once
#include <string_view>

#include "game/track/LevelError.h"
#include "game/track/LevelPlan.h"

namespace game {

/// Reads a level file's lines into a plan: the header (level, look, width, colour) and every piece with its
/// values, each checked against the piece table (known word, numbers in range, required values given).
/// Pure: text and the file's name in, the plan and located errors out. Problems of the course as a whole
/// (where it leads, whether it connects) are the layout's.
LevelPlan parseLevelText(std::string_view text, std::string_view file, LevelErrors& errors);

} // namespace game
