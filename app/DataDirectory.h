#pragma once
#include <memory>
#include <string>

/// Where the player's saved progress, logs and analytics live: `override` when given (--data-dir), else
/// $XDG_DATA_HOME/stuntfall, else ~/.local/share/stuntfall. The directory is created if missing.
/// Returns an empty string (with `error` set) when it cannot be created.
std::string resolveDataDirectory(const std::string& override, std::string& error);

/// One game at a time per data directory: an advisory lock (flock) on `<dir>/stuntfall.lock`, held while the
/// object lives and released by the system however the game ends, even killed. Two games saving into one
/// directory would overwrite each other's progress (each reads, adds and writes its own coin balance). The
/// file says which process holds it; it is never deleted.
class DataDirectoryLock {
public:
    enum class Outcome {
        Held,     ///< this game holds the directory
        Busy,     ///< another game holds it
        Unlocked, ///< no lock file can be had (a read-only directory): nothing can be saved there anyway
    };

    /// Tries to take the lock without waiting. `holder` says who has it when Busy ("process 1234"); `problem`
    /// why no lock file could be had when Unlocked.
    static std::unique_ptr<DataDirectoryLock> acquire(const std::string& dir, Outcome& outcome, std::string& holder,
                                                      std::string& problem);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : m_fd(fd) {}
    int m_fd;
};

/// The line a second game gives when another holds dir (holder as acquire() gives it).
std::string dataDirectoryBusyMessage(const std::string& dir, const std::string& holder);
/// That line when another game holds dir now, else empty. Takes the lock and lets it go at once, so that a
/// window need not open for a game that cannot start.
std::string dataDirectoryInUse(const std::string& dir);
