#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace game {

/// The colours a course is built in; each mode has its own set, and a level file may change any of them.
struct TrackLook {
    std::string name = "megaramps";
    engine::Colour road{0.29f, 0.29f, 0.31f, 1};   ///< the driving surface
    engine::Colour side{0.75f, 0.76f, 0.78f, 1};   ///< the slab below the surface, seen from the side
    engine::Colour edge{0.95f, 0.95f, 0.95f, 1};   ///< the lines along both edges
    engine::Colour kicker{0.91f, 0.45f, 0.16f, 1}; ///< launch ramps
    engine::Colour beam{0.18f, 0.53f, 0.87f, 1};   ///< narrow beams
    engine::Colour pad{0.36f, 0.38f, 0.42f, 1};    ///< the start pad and the finish bay's pad
    engine::Colour pillar{0.6f, 0.62f, 0.66f, 1};  ///< supports under the course
    bool pillars = true;                           ///< whether the course stands on supports
};

/// The look of a mode by its name in level files: "megaramps", "impossible" or "deadly".
std::optional<TrackLook> trackLookNamed(std::string_view name);
/// The names trackLookNamed knows, for messages.
const char* trackLookNames();
/// The colour a part name stands for in a level file's "colour" line ("road", "edge", ...), or null.
engine::Colour* lookColour(TrackLook& look, std::string_view part);
/// The part names lookColour knows, for messages.
const char* lookColourNames();
/// "#rrggbb" as a colour, or none.
std::optional<engine::Colour> colourFromHex(std::string_view text);

} // namespace game
