#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace game {

/// How one kind of part is drawn: a material of the library (engine/render/Material.h) and the colour that
/// tints it (white shows the material's own colours).
struct TrackSurface {
    engine::Colour colour{1, 1, 1, 1};
    const char* material = "plain";
};

/// The surfaces a course is built in; each mode has its own set, and a level file may change any colour.
struct TrackLook {
    std::string name = "megaramps";
    TrackSurface road;   ///< the driving surface
    TrackSurface side;   ///< the slab below the surface, seen from the side
    TrackSurface edge;   ///< the lines along both edges, ramp lips, the finish bay's wall and rails
    TrackSurface kicker; ///< launch ramps
    TrackSurface beam;   ///< narrow beams
    TrackSurface pad;    ///< the start pad and the finish bay's pad
    TrackSurface pillar; ///< supports under the course
    bool pillars = true; ///< whether the course stands on supports
};

/// The start and finish lines and the start's banner.
inline constexpr TrackSurface kTrackChecker{{1, 1, 1, 1}, "checker"};

/// The look of a mode by its name in level files: "megaramps", "impossible" or "deadly".
std::optional<TrackLook> trackLookNamed(std::string_view name);
/// The names trackLookNamed knows, for messages.
const char* trackLookNames();
/// The tint a part name stands for in a level file's "colour" line ("road", "edge", ...), or null.
engine::Colour* lookColour(TrackLook& look, std::string_view part);
/// The part names lookColour knows, for messages.
const char* lookColourNames();
/// "#rrggbb" as a colour, or none.
std::optional<engine::Colour> colourFromHex(std::string_view text);

} // namespace game
