/*
 * Holds the fixed tables behind the options: the name, label and default binding of each action,
 * the names of the picture qualities and the readable labels of controller inputs. The action
 * functions index one shared table by the enum's value, while the quality and controller lookups
 * search by text.
 */
#include "engine/options/Options.h"

#include <utility>

namespace engine {
namespace {

struct ActionRow {
    std::string_view name, label;
    Binding binding;
};

// Row i belongs to the Action whose value is i, so a new or moved action needs the same change
// here, in the enum and in kActionCount. The table is built on the first call and lives until the
// program ends, so views of its names stay valid.
const std::array<ActionRow, kActionCount>& actionRows() {
    static const std::array<ActionRow, kActionCount> rows = {{
        {"throttle", "Throttle", {"Up", "W", "righttrigger"}},
        {"brake", "Brake", {"Down", "S", "lefttrigger"}},
        {"steer-left", "Steer left", {"Left", "A", "leftx-"}},
        {"steer-right", "Steer right", {"Right", "D", "leftx+"}},
        {"handbrake", "Handbrake", {"Space", "", "a"}},
        {"reset", "Reset", {"R", "", "y"}},
        {"pause", "Pause", {"Escape", "", "start"}},
        {"screenshot", "Screenshot", {"F12", "", ""}},
    }};
    return rows;
}

} // namespace

std::array<Binding, kActionCount> Options::defaultBindings() {
    std::array<Binding, kActionCount> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = actionRows()[i].binding;
    return out;
}

std::string_view pictureQualityName(PictureQuality q) {
    // Any value other than Low or High reads as "auto".
    return q == PictureQuality::Low ? "low" : q == PictureQuality::High ? "high" : "auto";
}

bool pictureQualityFromName(std::string_view name, PictureQuality& out) {
    // Compares against pictureQualityName, so both directions share one spelling. The match is
    // exact: "High" is refused, and out is written only on a match.
    for (PictureQuality q : {PictureQuality::Auto, PictureQuality::Low, PictureQuality::High})
        if (name == pictureQualityName(q)) {
            out = q;
            return true;
        }
    return false;
}

std::string_view actionName(Action a) { return actionRows()[static_cast<size_t>(a)].name; }
std::string_view actionLabel(Action a) { return actionRows()[static_cast<size_t>(a)].label; }

std::string padLabel(std::string_view name) {
    static const std::pair<std::string_view, std::string_view> kLabels[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"guide", "Guide"},
        {"start", "Start"},
        {"leftstick", "L3"},
        {"rightstick", "R3"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad up"},
        {"dpdown", "D-pad down"},
        {"dpleft", "D-pad left"},
        {"dpright", "D-pad right"},
        {"lefttrigger", "LT"},
        {"righttrigger", "RT"},
        {"leftx-", "Stick left"},
        {"leftx+", "Stick right"},
        {"lefty-", "Stick up"},
        {"lefty+", "Stick down"},
        {"rightx-", "R stick left"},
        {"rightx+", "R stick right"},
        {"righty-", "R stick up"},
        {"righty+", "R stick down"},
    };
    for (auto [n, label] : kLabels)
        if (n == name) return std::string(label);
    // A name without a row is shown as it stands, which also turns "" into "".
    return std::string(name);
}

} // namespace engine
