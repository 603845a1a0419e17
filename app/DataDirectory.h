#pragma once
#include <string>

/// Where the player's saved progress, logs and analytics live: `override` when given (--data-dir), else
/// $XDG_DATA_HOME/stuntfall, else ~/.local/share/stuntfall. The directory is created if missing.
/// Returns an empty string (with `error` set) when it cannot be created.
std::string resolveDataDirectory(const std::string& override, std::string& error);
