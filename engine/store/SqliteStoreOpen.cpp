// Opening the database store: folder creation, file checks and moving damaged files aside.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreQuarantine.h"

namespace engine {

namespace {

// The connection together with what its checks found. db is null when the header check or the open
// failed, but a failed prepareStoreFile still hands back an open connection beside the unhealthy
// verdict.
struct OpenedFile {
    SqliteDb db;
    FileCheck check;
};

bool createParentFolder(const std::string& path, Log& log) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as save.db has an empty parent, so there is no folder to create.
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    // The error code decides, not the return value: create_directories returns false for a folder
    // that already exists, which is fine here.
    if (!ec) return true;
    log.error("store: cannot create the folder " + parent.string() + " for the saved progress: " + ec.message());
    return false;
}

OpenedFile openChecked(const std::string& path) {
    FileCheck header = checkHeader(path);
    if (header.verdict != FileVerdict::Healthy) return {nullptr, std::move(header)};
    SqlStatus status;
    SqliteDb db = openSqlite(path, status);
    // Only an error that means damage lets the caller move the file; any other failure gives
    // Unusable, and the file stays where it is.
    if (!db) return {nullptr, {status.isDamage() ? FileVerdict::Damaged : FileVerdict::Unusable, status.message, {}}};
    FileCheck check = prepareStoreFile(db.get());
    return {std::move(db), std::move(check)};
}

void reportLoudly(Log& log, const std::string& text) {
    log.error(text);
    // Also on stderr: the player may need to find the old file even when no log is kept.
    std::fprintf(stderr, "stuntfall: %s\n", text.c_str());
}

bool quarantine(const std::string& path, const std::string& reason, Log& log) {
    std::string error;
    const std::string moved = moveAside(path, std::time(nullptr), error);
    if (moved.empty()) {
        reportLoudly(log, "store: " + path + " is damaged (" + reason + ") and could not be moved aside: " + error);
        return false;
    }
    reportLoudly(log, "store: " + path + " was damaged (" + reason + "); moved it to " + moved +
                          " and started a fresh save");
    return true;
}

void noteFileState(const std::string& path, sqlite3* db, const FileCheck& check, Log& log) {
    if (check.journalMode != "wal")
        log.debug("store: " + path + ": no WAL journal on this file system, using '" + check.journalMode + "'");
    // sqlite3_db_readonly gives 1 for read-only, 0 for writable and -1 for an unknown database
    // name. This only logs; opening goes on.
    if (sqlite3_db_readonly(db, "main") == 1)
        log.error("store: " + path + " is read-only; progress made in this run will not be saved");
}

} // namespace

void SqliteStore::startCheckpointer() { m_checkpointer = WalCheckpointer::start(m_path, m_db.get(), m_log); }

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
    if (!createParentFolder(path, log)) return nullptr;
    OpenedFile opened = openChecked(path);
    if (opened.check.verdict == FileVerdict::Damaged) {
        opened.db.reset(); // the file must be closed before it moves
        if (!quarantine(path, opened.check.reason, log)) return nullptr;
        // Nothing is left at path now, so SQLite creates a new file there. This is the only retry:
        // a second Damaged verdict ends in the error below instead of moving another file.
        opened = openChecked(path);
    }
    if (opened.check.verdict != FileVerdict::Healthy) {
        log.error("store: cannot open the saved progress at " + path + ": " + opened.check.reason);
        return nullptr;
    }
    noteFileState(path, opened.db.get(), opened.check, log);
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(opened.db), log));
    if (!store->prepareStatements()) return nullptr;
    // Other journal modes have no WAL to fold back. The checkpointer may still come back null,
    // which leaves SQLite's automatic checkpoints at work.
    if (opened.check.journalMode == "wal") store->startCheckpointer();
    return store;
}

} // namespace engine
