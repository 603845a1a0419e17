/*
 * Copies the saved values from a database file into a memory store without writing to the file.
 * After the header check it opens the file read-only, reads the whole kv table into a list and
 * passes that list to the store in one call. If the first attempt fails, a second one treats the
 * file as immutable. The caller gets a store in every case, left empty when reading fails.
 */
#include "engine/store/StoreSnapshot.h"

#include <sqlite3.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteHandle.h"
#include "engine/store/StoreFile.h"

namespace engine {

namespace {

// "file:" URI of a path: characters that a URI gives a meaning are escaped.
std::string fileUri(const std::string& path, const char* query) {
    // A path "a#b" becomes "file:a%23b": '#' is 0x23, whose high and low four bits pick '2' and
    // '3'. Without this, SQLite would end the path at the '#'. The bytes are unsigned so that
    // UTF-8 bytes above 0x7F do not compare as negative and get escaped.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + query;
}

SqliteDb openReadOnly(const std::string& uri, SqlStatus& status) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite can hand back a handle even when the open fails. Owning it at once closes it on the
    // error path, after its message has been read.
    SqliteDb db(raw);
    status = rc == SQLITE_OK ? SqlStatus{} : raw ? lastError(raw) : SqlStatus{rc, sqlite3_errstr(rc)};
    if (rc != SQLITE_OK) return nullptr;
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

/// Every integer and float of the kv table; a value of another type reads as missing, as in the store.
SqlStatus readAll(sqlite3* db, std::vector<StoreEntry>& entries) {
    SqlStatus status;
    SqliteStatement select = prepareSql(db, "SELECT key, value FROM kv", status);
    if (!status.ok()) return status;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        // The length is asked for after the text, since it then counts the bytes of that UTF-8
        // form, and it keeps a key with an embedded zero whole.
        std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        const int type = sqlite3_column_type(select.get(), 1);
        if (type == SQLITE_INTEGER) entries.push_back({std::move(name), sqlite3_column_int64(select.get(), 1)});
        else if (type == SQLITE_FLOAT) entries.push_back({std::move(name), sqlite3_column_double(select.get(), 1)});
    }
    // An error partway through leaves the rows read so far in entries, so the caller must look at
    // the status before using them.
    return rc == SQLITE_DONE ? SqlStatus{} : lastError(db);
}

} // namespace

std::unique_ptr<MemoryStore> readSavedProgress(const std::string& path, Log& log) {
    auto store = std::make_unique<MemoryStore>(log);
    // A missing file passes this check, but the read-only open below does not create it and fails,
    // so it ends as a logged error and an empty store.
    const FileCheck header = checkHeader(path);
    if (header.verdict != FileVerdict::Healthy) {
        log.error("store: cannot read the saved progress at " + path + ": " + header.reason);
        return store;
    }
    std::vector<StoreEntry> entries;
    SqlStatus status;
    // A journal that cannot be shared (its folder is read-only) cannot be read: then the file alone is.
    for (const char* query : {"", "?immutable=1"}) {
        // Drops rows that a failed first attempt may have left, which would otherwise appear
        // twice.
        entries.clear();
        SqliteDb db = openReadOnly(fileUri(path, query), status);
        if (db) status = readAll(db.get(), entries);
        if (status.ok()) break;
    }
    // When both attempts fail, the message logged is that of the second.
    if (!status.ok()) {
        log.error("store: cannot read the saved progress at " + path + ": " + status.message);
        return store;
    }
    store->setMany(entries);
    log.debug("store: read " + std::to_string(entries.size()) + " saved values from " + path +
              " without saving; nothing from this run is kept");
    return store;
}

} // namespace engine
