#include "app/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string resolveDataDirectory(const std::string& override, std::string& error) {
    std::filesystem::path dir;
    if (!override.empty()) {
        dir = override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        dir = std::filesystem::path(xdg) / "stuntfall";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".local" / "share" / "stuntfall";
    } else {
        dir = std::filesystem::current_path() / "stuntfall-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot use data directory " + dir.string() + ": " + (ec ? ec.message() : "not a directory");
        return {};
    }
    return dir.string();
}
