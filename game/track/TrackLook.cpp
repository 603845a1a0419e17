#include "game/track/TrackLook.h"

#include <charconv>

namespace game {

namespace {

engine::Colour rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1};
}

struct LookSurface {
    int tint;
    const char* material;
};

struct LookColours {
    const char* name;
    LookSurface road, side, edge, kicker, beam, pad, pillar;
    bool pillars;
};

// The slabs' sides stay plain: a thin band seen from afar, and a pattern there would be shaded under the
// road's whole width for nothing on a software renderer.
// Mega Ramps: asphalt roads on pale sides, hazard-striped edges, orange concrete launch ramps, blue
// painted beams and steel scaffolding. Impossible Tracks: blue-grey asphalt over navy sides, yellow hazard
// edges, pink ramps and sky-blue beams floating with nothing under them. Deadly Tracks: dark asphalt edged
// in red hazard stripes, yellow ramps and red beams on rusty concrete piers.
constexpr LookColours kLooks[] = {
    {"megaramps",
     {0xffffff, "asphalt"},
     {0xbfc2c7, "plain"},
     {0xffffff, "hazard"},
     {0xffa050, "concrete"},
     {0x2e87de, "paint"},
     {0xffffff, "tarmac"},
     {0xffffff, "metal"},
     true},
    {"impossible",
     {0xc4d6ff, "asphalt"},
     {0x1b2a4a, "plain"},
     {0xffffff, "hazard"},
     {0xff5a9a, "concrete"},
     {0x29b6f6, "paint"},
     {0xb4c8ff, "tarmac"},
     {0xffffff, "metal"},
     false},
    {"deadly",
     {0xa8a8ac, "asphalt"},
     {0x6b5b4b, "plain"},
     {0xff4040, "hazard"},
     {0xffe040, "concrete"},
     {0xb71c1c, "paint"},
     {0x9a9aa0, "tarmac"},
     {0xb09078, "concrete"},
     true},
};

TrackSurface surface(const LookSurface& s) { return {rgb(s.tint), s.material}; }

} // namespace

std::optional<TrackLook> trackLookNamed(std::string_view name) {
    for (const LookColours& c : kLooks) {
        if (name != c.name) continue;
        return TrackLook{c.name,          surface(c.road), surface(c.side),   surface(c.edge), surface(c.kicker),
                         surface(c.beam), surface(c.pad),  surface(c.pillar), c.pillars};
    }
    return std::nullopt;
}

const char* trackLookNames() { return "megaramps, impossible, deadly"; }

engine::Colour* lookColour(TrackLook& look, std::string_view part) {
    if (part == "road") return &look.road.colour;
    if (part == "side") return &look.side.colour;
    if (part == "edge") return &look.edge.colour;
    if (part == "kicker") return &look.kicker.colour;
    if (part == "beam") return &look.beam.colour;
    if (part == "pad") return &look.pad.colour;
    if (part == "pillar") return &look.pillar.colour;
    return nullptr;
}

const char* lookColourNames() { return "road, side, edge, kicker, beam, pad, pillar"; }

std::optional<engine::Colour> colourFromHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
    return rgb(value);
}

} // namespace game
