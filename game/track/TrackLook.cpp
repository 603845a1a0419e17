#include "game/track/TrackLook.h"

#include <charconv>

namespace game {

namespace {

engine::Colour rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1};
}

// Mega Ramps: grey asphalt on pale concrete, orange launch ramps, steel scaffolding.
TrackLook megaRamps() { return TrackLook{}; }

// Impossible Tracks: glowing blue beams edged in yellow, floating with nothing under them.
TrackLook impossible() {
    TrackLook look;
    look.name = "impossible";
    look.road = rgb(0x2b5fb8);
    look.side = rgb(0x1b2a4a);
    look.edge = rgb(0xffd32a);
    look.kicker = rgb(0xff3f7f);
    look.beam = rgb(0x29b6f6);
    look.pad = rgb(0x34406a);
    look.pillars = false;
    return look;
}

// Deadly Tracks: black asphalt with red and yellow hazard edges on rusty concrete piers.
TrackLook deadly() {
    TrackLook look;
    look.name = "deadly";
    look.road = rgb(0x262629);
    look.side = rgb(0x6b5b4b);
    look.edge = rgb(0xe53935);
    look.kicker = rgb(0xfdd835);
    look.beam = rgb(0xb71c1c);
    look.pad = rgb(0x3a3a3e);
    look.pillar = rgb(0x7a6a5a);
    return look;
}

} // namespace

std::optional<TrackLook> trackLookNamed(std::string_view name) {
    if (name == "megaramps") return megaRamps();
    if (name == "impossible") return impossible();
    if (name == "deadly") return deadly();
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
