/*
 * Finds and creates the directory for the player's files, and keeps a second game out of it with a
 * flock on a file inside. resolveDataDirectory() has to come first, because acquire() does not
 * create the directory its lock file goes in. The lock lasts as long as the descriptor owned by
 * the returned object; the process number in the file serves only the messages.
 */
#include "app/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

std::string resolveDataDirectory(const std::string& override, std::string& error) {
    std::filesystem::path dir;
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next.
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

namespace {

/// Opens the lock file without following a link, creating it when it can; read-only when that is all a
/// read-only directory allows (a lock on it still keeps two games apart).
int openLockFile(const std::string& file) {
    // O_CLOEXEC keeps the descriptor out of programs the game starts, where an inherited copy
    // would hold the lock after the game has ended.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || (errno != EROFS && errno != EACCES)) return fd;
    return ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

// The file may be empty or hold other text, so only digits are quoted: "1234\n" gives "process
// 1234", the rest "another process".
std::string holderOf(int fd) {
    char text[64] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    const bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
    return digits ? "process " + pid : "another process";
}

} // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::acquire(const std::string& dir, Outcome& outcome,
                                                              std::string& holder, std::string& problem) {
    const std::string file = (std::filesystem::path(dir) / "stuntfall.lock").string();
    const int fd = openLockFile(file);
    if (fd < 0) {
        outcome = Outcome::Unlocked;
        problem = "cannot open " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since the pread in holderOf() can change errno.
        const int error = errno;
        outcome = error == EWOULDBLOCK ? Outcome::Busy : Outcome::Unlocked;
        holder = holderOf(fd);
        problem = "cannot lock " + file + ": " + std::strerror(error);
        close(fd);
        return nullptr;
    }
    // Who holds it, for the message a second game gives; a read-only file simply stays as it was.
    const std::string pid = std::to_string(getpid()) + "\n";
    // Done only under the lock, so a losing game cannot wipe the holder's number. Truncating first
    // leaves no digits of a longer, older number behind.
    [[maybe_unused]] const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) > 0;
    outcome = Outcome::Held;
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() { close(m_fd); }

std::string dataDirectoryBusyMessage(const std::string& dir, const std::string& holder) {
    return "another game (" + holder + ") is using the data directory " + dir +
           "; close it first, or start with --no-save to play without saving";
}

// Not for a process that already holds the lock: flock treats the second open as a rival, so the
// game would be reported as in its own way. Unlocked counts as not in use.
std::string dataDirectoryInUse(const std::string& dir) {
    DataDirectoryLock::Outcome outcome{};
    std::string holder, problem;
    const auto probe = DataDirectoryLock::acquire(dir, outcome, holder, problem);
    return outcome == DataDirectoryLock::Outcome::Busy ? dataDirectoryBusyMessage(dir, holder) : std::string();
}
