/*
 * Loads and saves the settings file, leaving its text format to parseOptions and formatOptions.
 * Loading ends in usable options whatever the file holds, with a warning when the defaults had to
 * stand in. Saving writes a temporary file, flushes it, renames it over the old one and then
 * flushes the folder, and that order is what keeps a crash from leaving half a file.
 */
#include "engine/options/OptionsFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/store/StoreQuarantine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Writes all of text to fd; false on the first failure.
bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal can interrupt write before any byte is taken; that is a retry, not a failure. A
        // short write goes round again from the new value of done.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/// Flushes a folder's entries, so a rename inside it survives a crash.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

LoadedOptions loadOptionsFile(const std::string& path) {
    LoadedOptions loaded;
    std::error_code ec;
    if (!fs::exists(path, ec)) return loaded;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        loaded.warning = "cannot read the settings in " + path + "; this run uses the default options";
        return loaded;
    }
    std::string problem;
    // On failure parseOptions leaves loaded.options alone, so the defaults are still there for the
    // return below.
    if (parseOptions(text.str(), loaded.options, problem)) return loaded;
    std::string moveError;
    const std::string aside = moveAside(path, std::time(nullptr), moveError);
    loaded.warning = path + ": " + problem + "; " +
                     (aside.empty() ? "it could not be moved aside (" + moveError + ")" : "it was moved to " + aside) +
                     " and the default options are used";
    return loaded;
}

bool saveOptionsFile(const std::string& path, const Options& options, std::string& error) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return error = "cannot write " + temporary + ": " + std::strerror(errno), false;
    const bool written = writeAll(fd, formatOptions(options)) && ::fsync(fd) == 0;
    // close and unlink may change errno, so the reason for the failed write is kept first.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return error = "cannot write " + temporary + ": " + std::strerror(writeErrno), false;
    }
    // The temporary file sits beside the target because rename cannot cross file systems.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(fs::path(path).parent_path());
    return true;
}

} // namespace engine
