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
/// to disk (5-20 ms here); done inside the write that crossed the threshold it would stall that frame.
/// Replaces the store connection's automatic checkpoints: after each commit the connection reports the
/// journal's length, and each time it has grown by kThresholdPages since the last checkpoint asked for,
/// the thread runs a passive checkpoint, which never blocks the game's writes. A kill during a checkpoint
/// is safe: the journal stays valid until the next write restarts it, and opening the file replays it.
///
/// The journal restarts only at a write that finds every page of it folded in, which a long burst of
/// writes never does while the thread's checkpoint runs beside it; at kForcePages, the writing thread
/// therefore waits for the thread's checkpoint to end and checkpoints itself, as sqlite would, and the
/// journal stays bounded. Checkpoints are asked for once per kThresholdPages, not at every commit past
/// it: back-to-back ones would keep a disk sync running beside every write of the burst and slow them.
/// The journal is kept short because a write's cost grows with it (sqlite looks a page up through every
/// copy of it in the journal), and its file is not cut below kJournalSizeLimit, so that the next round
/// overwrites the file rather than growing it again.
class WalCheckpointer {
public:
    static constexpr int kThresholdPages = 1000; ///< sqlite's own automatic checkpoint threshold
    static constexpr int kForcePages = 2 * kThresholdPages;
    /// Bytes the journal file keeps at a restart (sqlite's journal_size_limit): kForcePages of 4 KiB
    /// pages with their frame headers, and room for the commit that reached it.
    static constexpr long long kJournalSizeLimit = 12ll << 20;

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
    int m_askedAt = 0;    ///< the journal's pages when a checkpoint was last asked for; the writing thread's own
    std::thread m_thread; // last, so it starts after everything it uses exists
};

} // namespace engine
