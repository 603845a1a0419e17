/*
 * Wraps the SQLite C calls so that handles free themselves and each failure becomes a status with
 * code and message. A caller opens a connection, then runs plain SQL or prepares statements on it.
 */
#include "engine/store/SqliteHandle.h"

#include <cstring>
#include <sqlite3.h>

namespace engine {

namespace {
constexpr int kBusyTimeoutMs = 500;
}

// The v2 close tolerates statements still open: the connection is then freed once the last of them
// is finalised.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool SqlStatus::isDamage() const {
    // The low byte of an extended code is its primary code: 267 (a corrupt virtual table) gives
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqlStatus lastError(sqlite3* db) {
    // Read straight after the failed call, since a later call on the connection may replace the
    // error.
    SqlStatus status{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    // "disk I/O error" alone does not tell a full disk from a read-only or vanished file.
    const int primary = status.code & 0xff;
    const int systemError = sqlite3_system_errno(db);
    if ((primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) && systemError != 0)
        status.message += std::string(" (") + std::strerror(systemError) + ")";
    return status;
}

SqliteDb openSqlite(const std::string& path, SqlStatus& status) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDb db(raw); // sqlite hands back a handle even on failure, and it must be closed
    if (rc != SQLITE_OK) {
        // The handle is null only when sqlite could not allocate it, so the message then comes
        // from the code alone.
        status = raw ? lastError(raw) : SqlStatus{rc, sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    status = {};
    return db;
}

SqlStatus execSql(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    SqlStatus status;
    // Statements before the failing one have already run, and stay in effect unless the SQL opened
    // a transaction.
    if (rc != SQLITE_OK) status = {sqlite3_extended_errcode(db), message ? message : sqlite3_errstr(rc)};
    sqlite3_free(message);
    return status;
}

SqliteStatement prepareSql(sqlite3* db, std::string_view sql, SqlStatus& status) {
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    status = rc == SQLITE_OK ? SqlStatus{} : lastError(db);
    return SqliteStatement(raw);
}

SqlStatus queryColumn(sqlite3* db, const std::string& sql, std::vector<std::string>& rows) {
    SqlStatus status;
    SqliteStatement statement = prepareSql(db, sql, status);
    if (!status.ok()) return status;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        // Copied at once, because the next step invalidates sqlite's text pointer.
        rows.emplace_back(text ? text : "");
    }
    return rc == SQLITE_DONE ? SqlStatus{} : lastError(db);
}

} // namespace engine
