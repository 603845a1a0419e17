#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Opaque here so that only engine/store/*.cpp includes sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

/// An open database connection, closed when released.
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
/// A prepared statement, finalised when released.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

/// The outcome of one SQLite call: its extended result code (0 is success) and message.
struct SqlStatus {
    int code = 0;
    std::string message;
    bool ok() const { return code == 0; }
    /// The file is not a database or its pages are inconsistent, as opposed to busy, missing or unwritable.
    bool isDamage() const;
};

/// Opens the database file at path for reading and writing, creating it if missing.
/// Another connection holding the file makes calls wait up to 0.5 s before failing as busy.
SqliteDb openSqlite(const std::string& path, SqlStatus& status);
/// Runs one or more statements whose rows are not needed.
SqlStatus execSql(sqlite3* db, const std::string& sql);
/// Runs one query and collects the first column of every row as text (NULL reads as "").
SqlStatus queryColumn(sqlite3* db, const std::string& sql, std::vector<std::string>& rows);
SqliteStatement prepareSql(sqlite3* db, std::string_view sql, SqlStatus& status);
/// The connection's last error, as a status.
SqlStatus lastError(sqlite3* db);

} // namespace engine
