#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace game {

/// The colours a course is built in; each mode has its own set, and a level file may change any of them.
struct TrackLook {
    std::string name = "megaramps";
    engine::Colour road;   ///< the driving surface
    engine::Colour side;   ///< the slab below the surface, seen from the side
    engine::Colour edge;   ///< the lines along both edges
    engine::Colour kicker; ///< launch ramps
    engine::Colour beam;   ///< narrow beams
    engine::Colour pad;    ///< the start pad and the finish bay's pad
    engine::Colour pillar; ///< supports under the course
    bool pillars = true;   ///< whether the course stands on supports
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
