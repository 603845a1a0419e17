/*
 * Decides whether a database file can serve as the store, and readies it if so. checkHeader looks
 * at the raw bytes without SQLite and must come before a connection is opened; prepareStoreFile
 * then works on that connection. It runs the page check, the shape check and the configuration in
 * that order, each only if the one before found the file healthy, so nothing is configured or
 * created in a file that failed a check. Problems come back as a verdict with a reason, and
 * logging is left to the caller.
 */
#include "engine/store/StoreFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string_view>
#include <vector>

#include "engine/store/SqliteHandle.h"
#include "engine/store/WalCheckpointer.h"

namespace engine {

namespace {

// Sorts an SQLite error into the two unhealthy verdicts: Damaged leads the caller to move the file
// aside, Unusable leaves it in place.
FileCheck failure(const SqlStatus& status, std::string_view doing) {
    return {status.isDamage() ? FileVerdict::Damaged : FileVerdict::Unusable,
            std::string(doing) + ": " + status.message,
            {}};
}

// Keeps log lines short: five rows with a limit of 3 give "a; b; c; ...".
std::string joinRows(const std::vector<std::string>& rows, std::size_t limit) {
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < limit; ++i) text += (i ? "; " : "") + rows[i];
    if (rows.size() > limit) text += "; ...";
    return text;
}

FileCheck checkPages(sqlite3* db) {
    std::vector<std::string> rows;
    const SqlStatus status = queryColumn(db, "PRAGMA quick_check", rows);
    if (!status.ok()) return failure(status, "page check");
    // quick_check answers with the single row "ok" for a sound file and otherwise with a row for
    // each problem, so the statement succeeding proves nothing by itself.
    if (rows.size() != 1 || rows[0] != "ok") return {FileVerdict::Damaged, "page check: " + joinRows(rows, 3), {}};
    return {};
}

FileCheck configure(sqlite3* db) {
    std::vector<std::string> mode;
    SqlStatus status = queryColumn(db, "PRAGMA journal_mode=WAL", mode);
    if (!status.ok()) return failure(status, "switching to a WAL journal");
    // The journal file keeps its largest size after a restart unless told otherwise.
    status = execSql(db, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" +
                             std::to_string(WalCheckpointer::kJournalSizeLimit));
    if (!status.ok()) return failure(status, "setting synchronous=NORMAL");
    status = execSql(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    if (!status.ok()) return failure(status, "creating the kv table");
    return {FileVerdict::Healthy, {}, mode.empty() ? std::string() : mode[0]};
}

FileCheck wrongShape(const std::string& found) {
    return {FileVerdict::Damaged, "the kv table has the wrong shape (" + found + ")", {}};
}

// Runs before the table is created, so that a view or index already named kv counts as a wrong shape
// rather than failing the creation.
FileCheck checkShape(sqlite3* db) {
    std::vector<std::string> kinds;
    // SQLite matches table names without regard to case, so a table named KV would also be the one
    // the store's statements reach.
    SqlStatus status = queryColumn(db, "SELECT type FROM sqlite_schema WHERE name = 'kv' COLLATE NOCASE", kinds);
    if (!status.ok()) return failure(status, "reading the schema");
    if (kinds.empty()) return {}; // a fresh file: the table is created next
    if (kinds != std::vector<std::string>{"table"}) return wrongShape(joinRows(kinds, 4) + " named kv");
    std::vector<std::string> rowid;
    status =
        queryColumn(db, "SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = 'kv' COLLATE NOCASE", rowid);
    if (!status.ok()) return failure(status, "reading the kv table's shape");
    std::vector<std::string> columns;
    // Each column becomes one string to compare. The value column has no type, so the empty text
    // between the two separators leaves a double space: "value  pk=0".
    status = queryColumn(
        db, "SELECT name || ' ' || upper(type) || ' pk=' || pk FROM pragma_table_info('kv') ORDER BY cid", columns);
    if (!status.ok()) return failure(status, "reading the kv table's columns");
    if (rowid != std::vector<std::string>{"1"}) return wrongShape("not WITHOUT ROWID");
    if (columns != std::vector<std::string>{"key TEXT pk=1", "value  pk=0"}) return wrongShape(joinRows(columns, 8));
    return {};
}

} // namespace

FileCheck checkHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3"; // 16 bytes with its terminating zero
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    // A folder ends up here, and so does a path whose status could not be read, since its type is
    // then none rather than not_found.
    if (status.type() != std::filesystem::file_type::regular) return {FileVerdict::Unusable, "not a regular file", {}};
    std::ifstream in(path, std::ios::binary);
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const auto got = static_cast<std::size_t>(in.gcount());
    // A file shorter than 16 bytes sets both the fail and the end-of-file flags, and that is no
    // read error. Failure without end-of-file means the file could not be opened or read.
    if (in.bad() || (!in && !in.eof())) return {FileVerdict::Unusable, "cannot read the file", {}};
    if (got == 0) return {};
    // A short file counts as damaged even if its few bytes match the start of the header.
    if (got < sizeof header || !std::equal(header, header + sizeof header, kMagic))
        return {FileVerdict::Damaged, "not a database: the file does not start with the SQLite header", {}};
    return {};
}

FileCheck prepareStoreFile(sqlite3* db) {
    // Set before the first statement, because closing the last connection would otherwise
    // checkpoint the WAL into a file that may be damaged and delete it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    FileCheck check = checkPages(db);
    if (check.verdict == FileVerdict::Healthy) check = checkShape(db);
    if (check.verdict == FileVerdict::Healthy) check = configure(db);
    // From here on a normal close may fold the WAL in and remove it again.
    if (check.verdict == FileVerdict::Healthy) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return check;
}

} // namespace engine
