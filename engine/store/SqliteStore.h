#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteHandle.h"
#include "engine/store/WalCheckpointer.h"

namespace engine {

class Log;

/// Saved progress in one SQLite database file: table kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID,
/// integers stored as INTEGER and floats as REAL (double) in the untyped value column.
///
/// Every write is its own committed transaction (WAL journal, synchronous=NORMAL) before it returns, so a
/// crash of the game at any moment loses no write that returned; the journal is folded back into the file
/// on a thread of its own (see WalCheckpointer), so a write does not wait for a disk sync. Reads go to the
/// database, so a write is seen by every later read. A write that fails (disk full, file read-only) is reported to the
/// error log with its key and leaves the stored value unchanged; nothing throws. A value of another type put into the
/// file by hand (text, blob, NULL) reads as missing for both kinds and is reported to the log once. Safe to call from
/// any thread.
class SqliteStore final : public SettingsStore {
public:
    /// Opens the store at path, creating the file and its folder if missing.
    /// A file that is not a database, fails its page check or holds a kv table of another shape is moved
    /// aside to "<path>.corrupt-YYYYMMDD-HHMMSS" (with its -wal/-shm files; never deleted), the move is
    /// reported to the error log and stderr, and a fresh store starts at path.
    /// Returns null, with the reason in the error log, only when no usable store can be had at path
    /// (folder cannot be created, file busy or unreadable, damaged file cannot be moved).
    /// log must outlive the store: failed writes are reported to it, from the checkpoint thread too.
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log);
    ~SqliteStore() override;

    int getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    std::optional<StoredValue> get(std::string_view key) const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setMany(const std::vector<StoreEntry>& entries) override;

    std::vector<StoreEntry> all() const override;

    const std::string& path() const { return m_path; }
    /// Whether the file could be opened for reading only (its writes then fail, each reported).
    bool readOnly() const;

private:
    SqliteStore(std::string path, SqliteDb db, Log& log);
    bool prepareStatements();
    void startCheckpointer();
    std::optional<StoredValue> readLocked(std::string_view key) const;
    std::optional<StoredValue> columnValue(sqlite3_stmt* statement, int column, std::string_view key) const;
    void reportOddValue(std::string_view key, int type) const;
    void write(std::string_view key, const StoredValue& value);
    SqlStatus upsert(std::string_view key, const StoredValue& value);
    SqlStatus writeBatch(const std::vector<StoreEntry>& entries);

    std::string m_path;
    Log& m_log;
    SqliteDb m_db; // declared before the statements, so they are finalised first
    SqliteStatement m_select;
    SqliteStatement m_selectAll;
    SqliteStatement m_upsert;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;
    std::unique_ptr<WalCheckpointer> m_checkpointer; // after m_db: stops before the connection closes
    mutable std::mutex m_mutex;
    mutable std::set<std::string, std::less<>> m_reportedOddKeys;
};

} // namespace engine
