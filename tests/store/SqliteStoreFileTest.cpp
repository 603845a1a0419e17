// The database store's own behaviour on disk: what it writes, what it survives, how it reports failures.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SqliteHandle.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/WalCheckpointer.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Log;
using engine::SqliteStore;
using engine::StoredValue;

// Writes through SqliteStore and then looks at the files it leaves, partly through the store and
// partly through separate connections running plain SQL. The fixture keeps one path and one log
// for a whole test, so a test can drop its store, open another on the same file and still see what
// both logged. query may run beside a live store, while exec plants rows between two opens. Tests
// about surviving a restart must reset the store before reopening. The later tests cover the
// journal's growth and writes that fail under FileSizeCap.
std::vector<std::string> query(const std::string& path, const std::string& sql) {
    engine::SqlStatus status;
    engine::SqliteDb db = engine::openSqlite(path, status);
    // EXPECT because ASSERT cannot be used in a function that returns a value. Control goes on
    // after a failed open, so the null check below keeps the query off a missing handle.
    EXPECT_TRUE(status.ok()) << status.message;
    std::vector<std::string> rows;
    if (db) status = engine::queryColumn(db.get(), sql, rows);
    EXPECT_TRUE(status.ok()) << status.message;
    return rows;
}

void exec(const std::string& path, const std::string& sql) {
    engine::SqlStatus status;
    engine::SqliteDb db = engine::openSqlite(path, status);
    ASSERT_TRUE(status.ok()) << status.message;
    status = engine::execSql(db.get(), sql);
    ASSERT_TRUE(status.ok()) << status.message;
}

// A line counts once however often the fragment occurs in it, as each comparison adds 0 or 1.
std::size_t countLinesContaining(const Log& log, const std::string& fragment) {
    std::size_t count = 0;
    for (const auto& line : log.lines()) count += line.text.find(fragment) != std::string::npos;
    return count;
}

class SqliteStoreFile : public testing::Test {
protected:
    std::unique_ptr<SqliteStore> open() { return SqliteStore::open(path, log); }

    testsupport::TempDir dir{"store"};
    std::string path = dir.file("progress.db");
    Log log;
};

TEST_F(SqliteStoreFile, EverythingWrittenIsThereAfterReopening) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Coins", 250);
    store->setFloat("BestTime", 61.75f);
    store->setMany({{"Level1", 3LL}, {"Level2", 1LL}, {"Volume", 0.5}});
    store->setInt("Coins", 300);
    // Five entries, since the second Coins write replaced the first.
    const auto before = store->all();
    store.reset();

    store = open();
    ASSERT_NE(store, nullptr);
    const auto after = store->all();
    // ASSERT, because the loop indexes before by the size of after.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
    EXPECT_EQ(store->getInt("Coins"), 300);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreFile, FileHoldsIntegersAsIntegerAndFloatsAsRealInAWalDatabase) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Level", 3);
    store->setFloat("Whole", 3.0f);
    store->setMany({{"Big", 1LL << 40}, {"Half", 0.5}});
    // Runs on a second connection while the store is open, so the rows must already be committed.
    // Whole is 3.0 and must show as real; stored as the integer 3, it would have lost its kind.
    EXPECT_EQ(query(path, "SELECT key || ':' || typeof(value) FROM kv ORDER BY key"),
              (std::vector<std::string>{"Big:integer", "Half:real", "Level:integer", "Whole:real"}));
    // WAL mode is recorded in the database file and so shows on a new connection. In the next
    // check, wr is 1 for a table made WITHOUT ROWID.
    EXPECT_EQ(query(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(query(path, "SELECT wr FROM pragma_table_list WHERE name = 'kv'"), std::vector<std::string>{"1"});
}

TEST_F(SqliteStoreFile, CreatesMissingFolders) {
    // Neither player nor saves exists yet, so more than one level has to be created.
    const std::string nested = dir.file("player/saves/progress.db");
    auto store = SqliteStore::open(nested, log);
    ASSERT_NE(store, nullptr);
    store->setInt("Coins", 1);
    EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(SqliteStoreFile, ValuesOfAnotherTypeReadAsMissingAndAreReportedOncePerKey) {
    // Opening and closing once creates the kv table that the raw INSERT needs.
    open().reset();
    exec(path, "INSERT INTO kv VALUES ('Name', '5'), ('Blob', x'0500'), ('Nothing', NULL), ('Coins', 9)");
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (const char* key : {"Name", "Blob", "Nothing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->getInt(key), 0);
        EXPECT_EQ(store->getFloat(key), 0.0f);
        EXPECT_FALSE(store->hasKey(key));
        // Three reads of the key came before this, so exactly one line shows that repeats stay
        // quiet.
        EXPECT_EQ(countLinesContaining(log, std::string("'") + key + "'"), 1u);
    }
    const auto entries = store->all();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "Coins");
    store->setInt("Name", 4); // the game's own write replaces the stray value
    EXPECT_EQ(store->getInt("Name"), 4);
}

TEST_F(SqliteStoreFile, JournalIsFoldedIntoTheFileWhileTheGameKeepsWriting) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    const auto sizeBefore = std::filesystem::file_size(path);
    for (int i = 0; i < 1500; ++i) store->setInt("Key" + std::to_string(i), i); // past the checkpoint threshold
    // The checkpoint runs on its own thread; give it time, then the file itself must hold the new pages.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Checked while the store is open, because closing it would fold the journal anyway and hide a
    // checkpoint that did not run. The loop ends at the first growth or after 5 s, and the check
    // below tells which.
    while (std::filesystem::file_size(path) == sizeBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(std::filesystem::file_size(path), sizeBefore);
    EXPECT_EQ(store->getInt("Key1499"), 1499);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreFile, JournalStaysBoundedThroughALongBurstOfWrites) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    constexpr int kWrites = 3 * engine::WalCheckpointer::kForcePages;
    // Each write commits by itself and adds at least one page to the -wal, so without checkpoints
    // the file would reach about 3 * kForcePages frames, well over the limit of 2 * kForcePages
    // checked below.
    for (int i = 0; i < kWrites; ++i) store->setInt("Coins", i);
    constexpr std::uintmax_t kPageBytes = 4096 + 24; // page and frame header
    EXPECT_LT(std::filesystem::file_size(path + "-wal"), 2 * engine::WalCheckpointer::kForcePages * kPageBytes);
    EXPECT_EQ(store->getInt("Coins"), kWrites - 1);
}

/// Caps the size any file of this process may grow to, as a full disk would, and lifts the cap on exit.
class FileSizeCap {
public:
    // The old limit is read first so that it can be put back. Keeping rlim_max matters, as a
    // lowered hard limit could not be raised again without privileges. With the signal ignored, a
    // write past the cap fails with an error the store can report.
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN); // otherwise the write kills the process
        rlimit cap{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        // Limit first, handler second: in the other order a write in between could still hit the
        // cap and kill the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

TEST_F(SqliteStoreFile, FailedWritesAreLoggedWithTheirKeysAndChangeNothing) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Coins", 1);
    {
        // Capped at the journal's present size, so the next commit cannot append to it while what
        // is there stays readable. The earlier Coins write gives the -wal its content and leaves a
        // value to fall back to.
        FileSizeCap full(std::filesystem::file_size(path + "-wal"));
        store->setInt("Coins", 2);
        store->setMany({{"Stars", 3LL}, {"BestTime", 9.5}});
    }
    EXPECT_TRUE(log.containsSubstring("could not save key 'Coins'"));
    // Both keys of the failed batch belong in one message, in the order given.
    EXPECT_TRUE(log.containsSubstring("'Stars', 'BestTime'"));
    EXPECT_EQ(store->getInt("Coins"), 1);
    EXPECT_FALSE(store->hasKey("Stars"));

    store->setInt("Coins", 5); // with room again, the same store carries on
    // Reopening shows that nothing of the failed writes stayed in the journal to turn up later.
    store.reset();
    store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Coins"), 5);
    EXPECT_FALSE(store->hasKey("Stars"));
    EXPECT_FALSE(store->hasKey("BestTime"));
}

} // namespace
