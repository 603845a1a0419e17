#include "game/track/TrackLook.h"

#include <charconv>

namespace game {

namespace {

engine::Colour rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1};
}

struct LookColours {
    const char* name;
    int road, side, edge, kicker, beam, pad, pillar;
    bool pillars;
};

// Mega Ramps: grey asphalt on pale concrete, orange launch ramps, steel scaffolding. Impossible Tracks:
// blue beams edged in yellow, floating with nothing under them. Deadly Tracks: black asphalt with red edges
// and yellow ramps on rusty concrete piers.
constexpr LookColours kLooks[] = {
    {"megaramps", 0x4a4a4f, 0xbfc2c7, 0xf2f2f2, 0xe8732a, 0x2e87de, 0x5c6170, 0x9ea1a8, true},
    {"impossible", 0x2b5fb8, 0x1b2a4a, 0xffd32a, 0xff3f7f, 0x29b6f6, 0x34406a, 0x9ea1a8, false},
    {"deadly", 0x262629, 0x6b5b4b, 0xe53935, 0xfdd835, 0xb71c1c, 0x3a3a3e, 0x7a6a5a, true},
};

} // namespace

std::optional<TrackLook> trackLookNamed(std::string_view name) {
    for (const LookColours& c : kLooks) {
        if (name != c.name) continue;
        return TrackLook{c.name,      rgb(c.road), rgb(c.side),   rgb(c.edge), rgb(c.kicker),
                         rgb(c.beam), rgb(c.pad),  rgb(c.pillar), c.pillars};
    }
    return std::nullopt;
}

const char* trackLookNames() { return "megaramps, impossible, deadly"; }

engine::Colour* lookColour(TrackLook& look, std::string_view part) {
    if (part == "road") return &look.road;
    if (part == "side") return &look.side;
    if (part == "edge") return &look.edge;
    if (part == "kicker") return &look.kicker;
    if (part == "beam") return &look.beam;
    if (part == "pad") return &look.pad;
    if (part == "pillar") return &look.pillar;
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
