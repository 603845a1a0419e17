#pragma once
#include <string>

struct sqlite3;

namespace engine {

/// What opening a database file found.
enum class FileVerdict {
    Healthy,  ///< ready for use
    Damaged,  ///< not a database, failed its page check or holds a kv table of another shape: move it aside
    Unusable, ///< busy, unreadable or unwritable: leave it where it is, it may be fine
};

struct FileCheck {
    FileVerdict verdict = FileVerdict::Healthy;
    std::string reason;      ///< why it is not healthy, for the log
    std::string journalMode; ///< "wal" unless the file system cannot share memory between connections
};

/// Checks the first bytes of the file at path before SQLite sees it: a non-empty file that does not start
/// with the SQLite header is damaged, and SQLite must not open it, since that would rewrite or delete the
/// -wal and -shm files beside it. A missing or empty file is healthy (a fresh store).
FileCheck checkHeader(const std::string& path);

/// Readies an open connection for the store: checks every page (quick_check), checks the shape of an
/// existing kv table (a typed value column would convert floats and integers into each other), switches
/// to a WAL journal with synchronous=NORMAL (a write survives a crash of the game, not of the machine, at
/// no fsync cost) and creates the kv table if missing. Until the file is found healthy, closing the
/// connection leaves the WAL file as it was, so a damaged file can be moved aside whole.
FileCheck prepareStoreFile(sqlite3* db);

} // namespace engine
