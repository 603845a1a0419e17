/*
 * Turns options into the settings file's text and back, both through one table of entries. Each
 * entry pairs an option's name with a function that writes its value and one that checks and reads
 * it, so a new option needs only a new entry here. Formatting walks the table in order; parsing
 * looks each line's name up in it and works on a copy, which reaches the caller only when the
 * whole text is good.
 */
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <vector>

#include "engine/options/OptionsFile.h"

namespace engine {
namespace {

/// Reads one value into the options; returns what is wrong with it, or empty.
using ReadValue = std::function<std::string(Options&, std::string_view)>;

// read must accept whatever write produces, or a file saved by the game would be refused at the
// next load.
struct Entry {
    std::string name;
    std::function<std::string(const Options&)> write;
    ReadValue read;
};

std::string onOff(bool b) { return b ? "on" : "off"; }

// The number must fill the whole text: "80" passes, while "80%", "+80", " 80" and "" fail, as does
// a value too large for int. out may be changed even when the result is false, so callers pass a
// local variable.
bool wholeNumber(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc{} && stop == end;
}

// Builds a reader for one int option. The member pointer and limits are captured by value, since
// the reader outlives this call inside the table.
ReadValue percent(int Options::*member, int min, int max) {
    return [=](Options& o, std::string_view v) {
        int n = 0;
        if (!wholeNumber(v, n) || n < min || n > max)
            return "'" + std::string(v) + "' is not a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max);
        o.*member = n;
        return std::string();
    };
}

ReadValue flag(bool Options::*member) {
    return [=](Options& o, std::string_view v) {
        if (v != "on" && v != "off") return "'" + std::string(v) + "' is not on or off";
        o.*member = v == "on";
        return std::string();
    };
}

std::string readQuality(Options& o, std::string_view v) {
    // The option is changed only when the name is known.
    if (!pictureQualityFromName(v, o.quality)) return "'" + std::string(v) + "' is not auto, low or high";
    return {};
}

std::string readWindow(Options& o, std::string_view v) {
    const auto x = v.find('x');
    int w = 0, h = 0;
    // For "1600x900" the x is at index 4, giving 1600 and 900. In "1600x900x2" the second part is
    // "900x2", which is not a whole number, so the size is refused. Both sides are checked before
    // either is stored.
    if (x == std::string_view::npos || !wholeNumber(v.substr(0, x), w) || !wholeNumber(v.substr(x + 1), h) ||
        w < Options::kMinWindow || h < Options::kMinWindow || w > Options::kMaxWindow || h > Options::kMaxWindow)
        return "'" + std::string(v) + "' is not a size WIDTHxHEIGHT from " + std::to_string(Options::kMinWindow) +
               " to " + std::to_string(Options::kMaxWindow) + " pixels a side";
    o.windowWidth = w;
    o.windowHeight = h;
    return {};
}

// Adds three entries for each action, such as "brake.key1", "brake.key2" and "brake.pad". Their
// readers take any text as a key or input name, including none, so they report no problem.
void addBindings(std::vector<Entry>& entries) {
    for (int i = 0; i < kActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        const std::string name(actionName(a));
        const std::pair<const char*, std::string Binding::*> slots[] = {
            {".key1", &Binding::key1}, {".key2", &Binding::key2}, {".pad", &Binding::pad}};
        for (const auto& [suffix, slot] : slots) {
            const auto member = slot; // a plain variable: clang 14 cannot capture a structured binding
            entries.push_back({name + suffix, [=](const Options& o) { return o.binding(a).*member; },
                               [=](Options& o, std::string_view v) {
                                   o.binding(a).*member = std::string(v);
                                   return std::string();
                               }});
        }
    }
}

// Built once, on first use. The order here is the order of the lines in a saved file.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> e = {
            {"volume", [](const Options& o) { return std::to_string(o.volume); },
             percent(&Options::volume, Options::kMinVolume, Options::kMaxVolume)},
            {"window",
             [](const Options& o) { return std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight); },
             readWindow},
            {"fullscreen", [](const Options& o) { return onOff(o.fullscreen); }, flag(&Options::fullscreen)},
            {"vsync", [](const Options& o) { return onOff(o.vsync); }, flag(&Options::vsync)},
            {"quality", [](const Options& o) { return std::string(pictureQualityName(o.quality)); }, readQuality},
            {"steering", [](const Options& o) { return std::to_string(o.steering); },
             percent(&Options::steering, Options::kMinSteering, Options::kMaxSteering)},
        };
        addBindings(e);
        return e;
    }();
    return table;
}

// Also drops a trailing carriage return, so files with Windows line ends read the same.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

std::string formatOptions(const Options& options) {
    std::string text = "# Stuntfall's options, rewritten whenever an option changes in the game. Keys are SDL key\n"
                       "# names; controller inputs are SDL controller names (a, dpup, start, righttrigger, leftx-).\n";
    for (const Entry& e : entries()) {
        const std::string value = e.write(options);
        // An empty binding is still written, as "handbrake.key2 =". Leaving the line out would
        // bring the default back on the next load, undoing a player's unbinding.
        text += e.name + " =" + (value.empty() ? "" : " " + value) + "\n";
    }
    return text;
}

bool parseOptions(std::string_view text, Options& out, std::string& problem) {
    // Starts from the caller's values, so options the text does not name keep them.
    Options read = out;
    std::map<std::string, int, std::less<>> seen;
    int number = 0;
    // With <=, text that ends in a newline yields one last empty line, which is skipped. When no
    // newline is left, end is the text's size and start moves past it, ending the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Splits at the first "=", so a value may itself contain one: "pause.key1 = =" binds the
        // key named "=".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return problem = where + "expected NAME = VALUE", false;
        const std::string_view name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        const auto entry =
            std::find_if(entries().begin(), entries().end(), [&](const Entry& e) { return e.name == name; });
        if (entry == entries().end()) return problem = where + "no option is named '" + std::string(name) + "'", false;
        // The map remembers the line each name first appeared on, for the message. A repeat is
        // refused even when both values agree, and before its value is looked at.
        if (auto [it, fresh] = seen.emplace(std::string(name), number); !fresh)
            return problem =
                       where + std::string(name) + ": given again (first on line " + std::to_string(it->second) + ")",
                   false;
        if (std::string bad = entry->read(read, value); !bad.empty())
            return problem = where + std::string(name) + ": " + bad, false;
    }
    // Reached only when no line had a problem.
    out = read;
    return true;
}

} // namespace engine
