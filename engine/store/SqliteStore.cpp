/*
 * Keeps saved progress in the kv table of one SQLite connection, through statements prepared once
 * and reused. prepareStatements() has to succeed before any read or write. Reads and writes hold
 * one mutex while they bind, step and reset, because those statements are shared between callers.
 * Single writes commit on their own, while batches run inside an explicit transaction. Failures go
 * to the log: a failed read looks like a missing key, and a failed write returns normally.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/StoredValueRules.h"

namespace engine {

namespace {

/// Resets a cached statement however the scope is left, so it never holds a read lock between calls.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

// SQLITE_STATIC means sqlite keeps the pointer without copying, so the key must outlive the step.
// Both users bind anew before each step, so a binding left from an earlier call is never read.
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    // A default-constructed string_view has a null data(), which sqlite would bind as NULL, not "".
    sqlite3_bind_text(statement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
}

void bindValue(sqlite3_stmt* statement, const StoredValue& value) {
    // Integers and floats are bound as different SQLite types, since the two kinds must stay
    // distinct when read back.
    if (const auto* integer = std::get_if<long long>(&value)) sqlite3_bind_int64(statement, 2, *integer);
    else sqlite3_bind_double(statement, 2, std::get<double>(value));
}

SqlStatus stepToEnd(sqlite3* db, sqlite3_stmt* statement) {
    // The returned status is built before this guard resets the statement, so lastError() still
    // sees the step's own error.
    ResetOnExit reset{statement};
    return sqlite3_step(statement) == SQLITE_DONE ? SqlStatus{} : lastError(db);
}

// Names just the non-numeric types, as columnValue() has dealt with integers and floats before
// this is reached.
const char* typeName(int type) {
    switch (type) {
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "blob";
    case SQLITE_NULL: return "NULL";
    default: return "unknown";
    }
}

// Keeps the log line short for large batches: ten entries give the first eight keys and then " and
// 2 more".
std::string keyList(const std::vector<StoreEntry>& entries) {
    constexpr std::size_t kShown = 8;
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < kShown; ++i) text += (i ? ", '" : "'") + entries[i].key + "'";
    if (entries.size() > kShown) text += " and " + std::to_string(entries.size() - kShown) + " more";
    return text;
}

} // namespace

SqliteStore::SqliteStore(std::string path, SqliteDb db, Log& log)
    : m_path(std::move(path)), m_log(log), m_db(std::move(db)) {}

SqliteStore::~SqliteStore() = default;

// Stops at the first statement that fails to compile, for example when the kv table does not
// exist, and logs which one it was.
bool SqliteStore::prepareStatements() {
    const std::pair<SqliteStatement*, std::string_view> statements[] = {
        {&m_select, "SELECT value FROM kv WHERE key = ?1"},
        {&m_selectAll, "SELECT key, value FROM kv ORDER BY key"},
        {&m_upsert, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
    };
    for (const auto& [target, sql] : statements) {
        SqlStatus status;
        *target = prepareSql(m_db.get(), sql, status);
        if (status.ok()) continue;
        m_log.error("store: cannot prepare '" + std::string(sql) + "' on " + m_path + ": " + status.message);
        return false;
    }
    return true;
}

// Only 1 means read-only; sqlite answers 0 for writable and -1 for an unknown database name.
bool SqliteStore::readOnly() const { return sqlite3_db_readonly(m_db.get(), "main") == 1; }

int SqliteStore::getInt(std::string_view key) const { return storedToInt(get(key)); }
float SqliteStore::getFloat(std::string_view key) const { return storedToFloat(get(key)); }
// Goes through get(), so a row holding text, a blob or NULL counts as missing here too, in line
// with the getters.
bool SqliteStore::hasKey(std::string_view key) const { return get(key).has_value(); }

std::optional<StoredValue> SqliteStore::get(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return readLocked(key);
}

// The caller must hold m_mutex, because the select statement and the set of reported keys are
// shared.
std::optional<StoredValue> SqliteStore::readLocked(std::string_view key) const {
    sqlite3_stmt* statement = m_select.get();
    ResetOnExit reset{statement};
    bindKey(statement, key);
    const int rc = sqlite3_step(statement);
    // The value is copied out before the guard resets the statement.
    if (rc == SQLITE_ROW) return columnValue(statement, 0, key);
    if (rc != SQLITE_DONE)
        m_log.error("store: could not read key '" + std::string(key) + "' from " + m_path + ": " +
                    lastError(m_db.get()).message);
    return std::nullopt;
}

std::optional<StoredValue> SqliteStore::columnValue(sqlite3_stmt* statement, int column, std::string_view key) const {
    // The stored type is asked for first, since sqlite's column readers would otherwise convert
    // silently: text "12" would read as the integer 12.
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_INTEGER) return static_cast<long long>(sqlite3_column_int64(statement, column));
    if (type == SQLITE_FLOAT) return sqlite3_column_double(statement, column);
    reportOddValue(key, type);
    return std::nullopt;
}

void SqliteStore::reportOddValue(std::string_view key, int type) const {
    // Each key is reported once per store object, so polling a bad key does not flood the log.
    if (!m_reportedOddKeys.emplace(key).second) return;
    m_log.error("store: " + m_path + ": key '" + std::string(key) + "' holds a " + typeName(type) +
                " value, not a number; it reads as missing");
}

std::vector<StoreEntry> SqliteStore::all() const {
    std::lock_guard lock(m_mutex);
    sqlite3_stmt* statement = m_selectAll.get();
    ResetOnExit reset{statement};
    std::vector<StoreEntry> entries;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The byte count is taken after the text call, so it measures the UTF-8 form, and it keeps
        // any NUL inside a key.
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        // Rows without a numeric value are left out. The key is moved only after columnValue() has
        // used it for its message.
        if (auto value = columnValue(statement, 1, key)) entries.push_back({std::move(key), *value});
    }
    // An error midway is logged, and the rows read so far are still returned.
    if (rc != SQLITE_DONE)
        m_log.error("store: could not list the keys in " + m_path + ": " + lastError(m_db.get()).message);
    return entries;
}

void SqliteStore::setInt(std::string_view key, int value) { write(key, static_cast<long long>(value)); }
void SqliteStore::setFloat(std::string_view key, float value) { write(key, static_cast<double>(value)); }

void SqliteStore::write(std::string_view key, const StoredValue& value) {
    // Sqlite turns a bound NaN into NULL, which would later read as missing, so such a value is
    // refused before it reaches the database.
    if (!isSavable(value)) {
        m_log.error(refusedWriteMessage(key));
        return;
    }
    std::lock_guard lock(m_mutex);
    // Outside a transaction the statement is one committed transaction of its own.
    const SqlStatus status = upsert(key, value);
    if (!status.ok())
        m_log.error("store: could not save key '" + std::string(key) + "' to " + m_path + ": " + status.message);
}

// Shared by single and batch writes; the caller holds the mutex. It commits by itself only when no
// transaction is open.
SqlStatus SqliteStore::upsert(std::string_view key, const StoredValue& value) {
    bindKey(m_upsert.get(), key);
    bindValue(m_upsert.get(), value);
    return stepToEnd(m_db.get(), m_upsert.get());
}

void SqliteStore::setMany(const std::vector<StoreEntry>& entries) {
    // An empty batch returns before a transaction is begun, so it never waits for the database's
    // write lock.
    if (entries.empty()) return;
    if (const StoreEntry* bad = firstUnsavable(entries)) {
        m_log.error(refusedBatchMessage(bad->key, entries.size()));
        return;
    }
    std::lock_guard lock(m_mutex);
    const SqlStatus status = writeBatch(entries);
    if (!status.ok())
        m_log.error("store: could not save keys " + keyList(entries) + " to " + m_path + ": " + status.message +
                    "; none of them were written");
}

SqlStatus SqliteStore::writeBatch(const std::vector<StoreEntry>& entries) {
    // BEGIN IMMEDIATE takes the write lock at the start, so a busy database fails here, before any
    // row has changed.
    SqlStatus status = stepToEnd(m_db.get(), m_begin.get());
    // The first failure ends the loop: if the second of three entries fails, the third is not
    // tried, COMMIT is skipped and the first is rolled back.
    for (std::size_t i = 0; status.ok() && i < entries.size(); ++i) status = upsert(entries[i].key, entries[i].value);
    if (status.ok()) status = stepToEnd(m_db.get(), m_commit.get());
    // A failed COMMIT may leave the transaction open (busy) or sqlite may have rolled it back already.
    if (!status.ok() && !sqlite3_get_autocommit(m_db.get())) stepToEnd(m_db.get(), m_rollback.get());
    // This is the error that stopped the batch; the rollback's own outcome is dropped so that it
    // cannot hide the cause.
    return status;
}

} // namespace engine
