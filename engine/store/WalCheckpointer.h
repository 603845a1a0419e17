#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/store/SqliteHandle.h"

namespace engine {

class Log;

/// Folds the WAL journal back into the database file on a thread of its own. A checkpoint syncs both files
/// to disk (10-20 ms here); done inside the write that crossed the threshold it would stall that frame.
/// Replaces the store connection's automatic checkpoints: after each commit the connection reports the
/// journal's length, and from kThresholdPages on the thread runs a passive checkpoint, which never
/// blocks the game's writes. A kill during a checkpoint is safe: the journal stays valid until the next
/// write restarts it, and opening the file replays it.
///
/// The journal restarts only at a write that finds every page of it folded in, which a long burst of
/// writes never does while the thread's checkpoint runs beside it; from kForcePages on, the writing
/// thread therefore waits for the thread's checkpoint to end and checkpoints itself, as sqlite would, and
/// the journal stays bounded.
class WalCheckpointer {
public:
    static constexpr int kThresholdPages = 1000; ///< sqlite's own automatic checkpoint threshold
    static constexpr int kForcePages = 4 * kThresholdPages;

    /// Starts checkpointing for storeDb, the store's connection to path (in WAL mode). Returns null, and
    /// leaves sqlite's automatic checkpoints in place, when a second connection cannot be had.
    static std::unique_ptr<WalCheckpointer> start(const std::string& path, sqlite3* storeDb, Log& log);
    /// Stops the thread after any checkpoint in progress; storeDb must still be open.
    ~WalCheckpointer();

    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    WalCheckpointer(std::string path, sqlite3* storeDb, SqliteDb ownDb, Log& log);
    static int onCommit(void* self, sqlite3* db, const char* schema, int journalPages);
    void run();

    std::string m_path;
    sqlite3* m_storeDb;
    SqliteDb m_ownDb;
    Log& m_log;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle; ///< signalled when the thread's checkpoint ends
    bool m_wanted = false;
    bool m_running = false; ///< the thread's checkpoint is in progress
    bool m_stopping = false;
    std::thread m_thread; // last, so it starts after everything it uses exists
};

} // namespace engine
