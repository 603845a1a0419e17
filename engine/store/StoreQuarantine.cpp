/*
 * Moves a damaged database and its side files out of the way under a name derived from the time.
 * quarantinePath searches for a name that is free for all three files, and moveAside then renames
 * the main file first and the side files after it.
 */
#include "engine/store/StoreQuarantine.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* const kSideSuffixes[] = {"-wal", "-shm"};

bool taken(const std::string& path) {
    std::error_code ec;
    // symlink_status, so that even a dangling link counts as taken
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The side names must be free too: a rename can silently replace an existing file, and a leftover
// -wal beside the moved database would be taken for its journal.
bool takenWithSides(const std::string& path) {
    if (taken(path)) return true;
    for (const char* suffix : kSideSuffixes)
        if (taken(path + suffix)) return true;
    return false;
}

bool moveFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = "could not move " + from + " to " + to + ": " + ec.message();
    return !ec;
}

} // namespace

std::string quarantinePath(const std::string& path, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    // A second file moved within the same second gets "-2", the next "-3".
    for (int counter = 2; takenWithSides(candidate); ++counter) candidate = base + "-" + std::to_string(counter);
    return candidate;
}

std::string moveAside(const std::string& path, std::time_t now, std::string& error) {
    const std::string target = quarantinePath(path, now);
    // Failing here leaves all files in place, as nothing has moved yet.
    if (!moveFile(path, target, error)) return {};
    for (const char* suffix : kSideSuffixes) {
        if (!taken(path + suffix)) continue;
        if (!moveFile(path + suffix, target + suffix, error)) {
            // The main file is not moved back, so the message says where it went as well as which
            // side file stayed.
            error = "moved " + path + " to " + target + " but " + error;
            return {};
        }
    }
    return target;
}

} // namespace engine
