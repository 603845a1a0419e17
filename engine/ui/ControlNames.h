#pragma once
// What a control's object name says it does, for the keys that press controls by meaning rather than by
// focus: the way back (Esc, a controller's B) and the reset (R, a controller's Y). A name's words split at
// anything but letters and digits and before a capital that follows a small letter ("BackButton",
// "btnClose", "Pause_Btn"); its first or last word decides, in any case.
#include <optional>
#include <string_view>

namespace engine {

/// How good a way back a control named so is, lower first, or none: 0 for "Back", "Close", "Cancel", "No"
/// and "Resume" (leaving a panel or a dialog), 1 for "Pause" (leaving the drive for its pause panel), 2 for
/// "Exit" and "Quit" (leaving the game: the last resort, asked on the main menu).
std::optional<int> wayBackRank(std::string_view name);
/// Whether a control named so is a way back at all.
inline bool isWayBackName(std::string_view name) { return wayBackRank(name).has_value(); }
/// A dialog's safe choice: "No" or "Cancel".
bool isRefusalName(std::string_view name);
/// A control that puts the car back: "Reset" or "Respawn".
bool isResetName(std::string_view name);

} // namespace engine
