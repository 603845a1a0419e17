#include "engine/store/WalCheckpointer.h"

#include <sqlite3.h>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::string& path, sqlite3* storeDb, Log& log) {
    if (!sqlite3_threadsafe()) return nullptr;
    SqlStatus status;
    SqliteDb ownDb = openSqlite(path, status);
    // Until a connection has read the file it does not know the file is in WAL mode, and a checkpoint
    // through it would silently do nothing.
    std::vector<std::string> mode;
    if (ownDb) status = queryColumn(ownDb.get(), "PRAGMA journal_mode", mode);
    if (status.ok() && mode != std::vector<std::string>{"wal"}) status = {1, "the file is not in WAL mode"};
    if (!ownDb || !status.ok()) {
        log.debug("store: " + path + ": checkpoints stay in the writing thread: " + status.message);
        return nullptr;
    }
    std::unique_ptr<WalCheckpointer> checkpointer(new WalCheckpointer(path, storeDb, std::move(ownDb), log));
    sqlite3_wal_hook(storeDb, &WalCheckpointer::onCommit, checkpointer.get()); // replaces the automatic ones
    return checkpointer;
}

WalCheckpointer::WalCheckpointer(std::string path, sqlite3* storeDb, SqliteDb ownDb, Log& log)
    : m_path(std::move(path)), m_storeDb(storeDb), m_ownDb(std::move(ownDb)), m_log(log), m_thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    sqlite3_wal_hook(m_storeDb, nullptr, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

int WalCheckpointer::onCommit(void* self, sqlite3* db, const char*, int journalPages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    // Commits on the store's connection come one at a time, so m_askedAt needs no lock. A journal shorter
    // than at the last request has restarted since.
    if (journalPages < checkpointer->m_askedAt) checkpointer->m_askedAt = 0;
    if (journalPages - checkpointer->m_askedAt < kThresholdPages) return SQLITE_OK;
    checkpointer->m_askedAt = journalPages;
    if (journalPages >= kForcePages) {
        // Past the limit the writer checkpoints itself, after the thread's checkpoint in progress (if any)
        // and while holding the thread off, so this one cannot be busy and the next write restarts the journal.
        std::unique_lock lock(checkpointer->m_mutex);
        checkpointer->m_idle.wait(lock, [checkpointer] { return !checkpointer->m_running; });
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        checkpointer->m_wanted = false;
        return SQLITE_OK;
    }
    {
        std::lock_guard lock(checkpointer->m_mutex);
        checkpointer->m_wanted = true;
    }
    checkpointer->m_wake.notify_one();
    return SQLITE_OK;
}

void WalCheckpointer::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
        if (m_stopping) return;
        m_wanted = false;
        m_running = true;
        lock.unlock();
        const int rc = sqlite3_wal_checkpoint_v2(m_ownDb.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            m_log.error("store: " + m_path + ": checkpoint failed: " + lastError(m_ownDb.get()).message);
        lock.lock();
        m_running = false;
        m_idle.notify_all();
    }
}

} // namespace engine
