#include "engine/ui/Theme.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

constexpr Colour rgb(int hex, float alpha = 1) {
    return Colour{static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
                  static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

// A dark night-blue ground with bright arcade accents: every action colour keeps white text readable
// (warning keeps a dark one), and the surfaces stay dark enough for gold titles.
constexpr std::pair<std::string_view, Colour> kPalette[] = {
    {"primary", rgb(0x1e88e5)},        // the usual action: replay, restart, level tiles
    {"secondary", rgb(0x4f6478)},      // the quiet action: back, home, defaults
    {"success", rgb(0x43a047)},        // go on: play, resume, select, next
    {"danger", rgb(0xe53935)},         // leave or lose: quit, yes to quitting
    {"warning", rgb(0xffa726)},        // spend or earn coins: buy, collect, revive
    {"special", rgb(0x8e24aa)},        // the extras: double coins, more apps, rate us
    {"accent", rgb(0xffca28)},         // titles and highlights
    {"coin", rgb(0xffd54f)},           // coins and the wallet
    {"surface", rgb(0x10203a, 0.95f)}, // a panel or dialog
    {"raised", rgb(0x1b3252)},         // a box inside a panel: a row, a key box
    {"background", rgb(0x0d1b2a)},     // a menu's full-screen ground
    {"scrim", rgb(0x04070e, 0.62f)},   // dims the game under a dialog
    {"glass", rgb(0x06101c, 0.55f)},   // a plate over the 3D view: HUD counters and buttons
    {"shade", rgb(0x000000, 0.62f)},   // darkens what is locked
    {"track", rgb(0x0a1524, 0.85f)},   // the empty part of a bar
    {"text", rgb(0xffffff)},           // text on any surface or action colour
    {"muted", rgb(0xb0bec5)},          // labels and hints
    {"positive", rgb(0x69f0ae)},       // good news over the game: bought, parked, saved, drive
    {"negative", rgb(0xff5252)},       // bad news over the game: too few coins, failed, spiked, reverse
    {"info", rgb(0x80deea)},           // a fact beside the figures: a car's specialty
    {"dark", rgb(0x1b1b1b)},           // text on a warning button
    {"focus", rgb(0xffd640)},          // the keyboard's and controller's focus
};

constexpr ButtonStyle kButtonStyles[] = {
    {"primary", "primary", "text", ButtonShape::Rounded}, {"secondary", "secondary", "text", ButtonShape::Rounded},
    {"success", "success", "text", ButtonShape::Rounded}, {"danger", "danger", "text", ButtonShape::Rounded},
    {"warning", "warning", "dark", ButtonShape::Rounded}, {"special", "special", "text", ButtonShape::Rounded},
    {"raised", "raised", "text", ButtonShape::Rounded},   {"glass", "glass", "text", ButtonShape::Rounded},
    {"icon", "glass", "text", ButtonShape::Round},        {"bare", "text", "text", ButtonShape::Bare},
};

constexpr std::pair<std::string_view, float> kTypeScale[] = {
    {"display", 88}, {"title", 56}, {"heading", 40}, {"body", 28}, {"label", 24}, {"caption", 22},
};

constexpr std::string_view kIcons[] = {
    "play",       "pause",        "home",          "restart",  "next",  "back", "sound",      "sound_off",   "music",
    "music_off",  "coin",         "lock",          "settings", "gear",  "star", "arrow_left", "arrow_right", "arrow_up",
    "arrow_down", "chevron_left", "chevron_right", "check",    "close", "plus", "video",      "cart",        "trophy",
    "heart",      "power",        "apps",          "car",      "timer", "gift", "nos",        "flag",
};

template <class Range, class Name>
std::string quotedNames(const Range& range, Name name) {
    std::string out;
    for (const auto& entry : range) out += (out.empty() ? "\"" : ", \"") + std::string(name(entry)) + "\"";
    return out;
}

} // namespace

std::optional<Colour> paletteColour(std::string_view role) {
    for (const auto& [name, colour] : kPalette)
        if (name == role) return colour;
    return std::nullopt;
}

const ButtonStyle* buttonStyle(std::string_view name) {
    for (const ButtonStyle& style : kButtonStyles)
        if (style.name == name) return &style;
    return nullptr;
}

std::optional<float> textStyleSize(std::string_view style) {
    for (const auto& [name, size] : kTypeScale)
        if (name == style) return size;
    return std::nullopt;
}

bool isIconName(std::string_view name) {
    return std::find(std::begin(kIcons), std::end(kIcons), name) != std::end(kIcons);
}

std::span<const std::string_view> iconNameList() { return kIcons; }

void checkThemeName(std::vector<FieldProblem>& problems, const char* field, const std::string& name, ThemeName kind) {
    if (name.empty()) return;
    switch (kind) {
    case ThemeName::PaletteRole:
        if (!paletteColour(name))
            problems.push_back({field, "no palette role \"" + name + "\" (known: " + paletteRoleNames() + ")"});
        break;
    case ThemeName::TextStyle:
        if (!textStyleSize(name))
            problems.push_back({field, "no text style \"" + name + "\" (known: " + textStyleNames() + ")"});
        break;
    case ThemeName::ButtonStyle:
        if (!buttonStyle(name))
            problems.push_back({field, "no button style \"" + name + "\" (known: " + buttonStyleNames() + ")"});
        break;
    case ThemeName::Icon:
        if (!isIconName(name)) problems.push_back({field, "no icon \"" + name + "\" (known: " + iconNames() + ")"});
        break;
    }
}

std::string paletteRoleNames() {
    return quotedNames(kPalette, [](const auto& e) { return e.first; });
}
std::string buttonStyleNames() {
    return quotedNames(kButtonStyles, [](const ButtonStyle& s) { return s.name; });
}
std::string textStyleNames() {
    return quotedNames(kTypeScale, [](const auto& e) { return e.first; });
}
std::string iconNames() {
    return quotedNames(kIcons, [](std::string_view n) { return n; });
}

} // namespace engine
