// Damaged save files are moved aside whole, never deleted; files that are merely busy or unreadable stay put.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteHandle.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreQuarantine.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqliteStore;

// Damages a save file on purpose, opens it through SqliteStore and checks what lies in the folder
// afterwards. Each parameterised run has a maker function leave bad files at a temp path, records
// their bytes, opens the store, compares the moved copies with that record and then reopens the
// fresh store. The second fixture covers the opposite outcome: the file is empty, locked or
// replaced by a directory, and nothing may be moved. Makers must let go of the database before the
// store opens, since a live connection or lock would change the result.
const char* const kFileSuffixes[] = {"", "-wal", "-shm"};

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The fixed seed gives the same bytes in every run, and a different seed per file makes a mix-up
// between the database and its -wal show in the byte comparison.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void execSql(const std::string& path, const std::string& sql) {
    engine::SqlStatus status;
    engine::SqliteDb db = engine::openSqlite(path, status);
    ASSERT_TRUE(status.ok()) << status.message;
    status = engine::execSql(db.get(), sql);
    ASSERT_TRUE(status.ok()) << status.message;
}

/// Files in dir named "<stem>.corrupt-...", side files excluded.
std::vector<std::string> quarantined(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A set moved with its -wal and -shm counts once this way, which the checks for exactly
        // one entry rely on.
        const bool side = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("progress.db.corrupt-") && !side) found.push_back(entry.path().string());
    }
    return found;
}

// Ways a save file can be damaged; each leaves its files at path.
void makeGarbageWithSideFiles(const std::string& path) {
    writeBytes(path, garbage(64 * 1024, 1));
    writeBytes(path + "-wal", garbage(8 * 1024, 2));
    writeBytes(path + "-shm", garbage(32 * 1024, 3));
}

void makeTruncatedDatabase(const std::string& path) {
    Log log;
    auto store = SqliteStore::open(path, log);
    ASSERT_NE(store, nullptr);
    std::vector<engine::StoreEntry> entries;
    // The key text alone comes to over 81,000 bytes (3000 keys of at least 27), so the table spans
    // many pages, and half the file still has a valid header but lacks pages it refers to.
    for (int i = 0; i < 3000; ++i) entries.push_back({"Level" + std::to_string(i) + "BestLapTimeOnHardMode", 1LL * i});
    store->setMany(entries);
    store.reset(); // the last connection to close folds the journal into the file
    // With a -wal left over, rows cut off below could still be read from it, and the file might
    // not count as damaged.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    fs::resize_file(path, fs::file_size(path) / 2);
}

void makeTypedValueColumn(const std::string& path) {
    // 12.5 stays a float even here, but an INTEGER column would turn 3.0 into the integer 3, so
    // such a table cannot keep the two kinds of number apart.
    execSql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER) WITHOUT ROWID;"
                  "INSERT INTO kv VALUES ('BestTime', 12.5)");
}

void makeRowidTable(const std::string& path) {
    // The missing WITHOUT ROWID is what sets this table apart; its row reads well, so the shape
    // alone must give it away.
    execSql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value); INSERT INTO kv VALUES ('Coins', 5)");
}

// Selecting from this view returns a believable row, but SQLite refuses plain inserts into a view,
// so a check that merely reads kv would miss it.
void makeViewNamedKv(const std::string& path) { execSql(path, "CREATE VIEW kv AS SELECT 'Coins' AS key, 5 AS value"); }

// A program that died before folding its journal into the file leaves the newest rows only in the -wal.
void makeWrongShapeLeftInWal(const std::string& path) {
    // A separate process can end without closing its connection while the test lives on; closing
    // the last connection here would fold the -wal into the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::SqlStatus status;
        engine::SqliteDb db = engine::openSqlite(path, status);
        status = engine::execSql(db.get(), "PRAGMA journal_mode=WAL;"
                                           "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value REAL) WITHOUT ROWID;"
                                           "INSERT INTO kv VALUES ('Coins', 5)");
        _exit(status.ok() ? 0 : 1); // no close: the -wal stays as a crash leaves it
    }
    // Waiting makes sure the child and its file locks are gone before the store opens the path.
    // The exit code carries an SQL failure back, as a gtest failure recorded in the child would be
    // lost with it.
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    ASSERT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

struct Damage {
    const char* name;
    void (*make)(const std::string& path);
    // gtest finds this by argument lookup and prints the name where it would otherwise dump the
    // struct's bytes.
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class DamagedFile : public testing::TestWithParam<Damage> {
protected:
    testsupport::TempDir dir{"store"};
    // Built from dir, so dir has to be declared first.
    std::string path = dir.file("progress.db");
    Log log;
};

TEST_P(DamagedFile, IsMovedAsideWholeAndAFreshStoreStarts) {
    GetParam().make(path);
    // A failed ASSERT in a maker returns from the maker alone; without this line the test would go
    // on with files that were not set up.
    if (HasFatalFailure()) return;
    // Taken before the open, because opening moves the files. An absent side file gets no entry,
    // so the loop below does not ask for it.
    std::map<std::string, std::string> before;
    for (const char* suffix : kFileSuffixes)
        if (fs::exists(path + suffix)) before[suffix] = readBytes(path + suffix);

    testing::internal::CaptureStderr();
    auto store = SqliteStore::open(path, log);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);

    const auto moved = quarantined(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    // progress.db.corrupt-YYYYMMDD-HHMMSS
    const std::string name = fs::path(moved[0]).filename().string(), prefix = "progress.db.corrupt-";
    std::string shape = name.substr(0, std::min(name.size(), prefix.size()));
    // Each digit after the prefix becomes 9 and other characters stay: 12345678-123456 turns into
    // 99999999-999999, while an extra -2 would end in -9 and fail. The cast is needed because
    // isdigit is undefined for negative char values.
    for (char c : name.substr(shape.size())) shape += std::isdigit(static_cast<unsigned char>(c)) ? '9' : c;
    EXPECT_EQ(shape, prefix + "99999999-999999") << name;
    // The -shm is only an index of the -wal that any reader may update, so it need only move along.
    for (const auto& [suffix, bytes] : before) {
        const std::string movedFile = moved[0] + suffix;
        EXPECT_TRUE(fs::exists(movedFile)) << movedFile;
        // Compared inside EXPECT_TRUE so that a mismatch does not print 64 KiB of binary, as
        // EXPECT_EQ would.
        if (suffix != std::string("-shm")) { EXPECT_TRUE(readBytes(movedFile) == bytes) << movedFile << " changed"; }
    }
    EXPECT_TRUE(log.containsSubstring(moved[0]));
    EXPECT_NE(stderrText.find(moved[0]), std::string::npos);

    // Rows that were still readable, such as Coins = 5 in the rowid table, are not carried over,
    // so the 3 read back later comes from the new file.
    EXPECT_TRUE(store->all().empty());
    store->setInt("Coins", 3);
    store.reset();
    // A new log, because the first one already holds the report of the move.
    Log again;
    store = SqliteStore::open(path, again);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Coins"), 3);
    EXPECT_TRUE(again.lines().empty()); // the fresh file is healthy: nothing more moved or reported
    EXPECT_EQ(quarantined(dir.path()).size(), 1u);
}

// The lambda makes each damage name part of a test name, so the names must be unique and built
// from letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Store, DamagedFile,
                         testing::Values(Damage{"GarbageWithSideFiles", makeGarbageWithSideFiles},
                                         Damage{"TruncatedDatabase", makeTruncatedDatabase},
                                         Damage{"TypedValueColumn", makeTypedValueColumn},
                                         Damage{"RowidTable", makeRowidTable}, Damage{"ViewNamedKv", makeViewNamedKv},
                                         Damage{"WrongShapeLeftInWal", makeWrongShapeLeftInWal}),
                         [](const testing::TestParamInfo<Damage>& p) { return p.param.name; });

class UndamagedFile : public testing::Test {
protected:
    testsupport::TempDir dir{"store"};
    std::string path = dir.file("progress.db");
    Log log;
};

// SQLite takes a file of zero bytes as a valid empty database, so the store must start in it
// without moving or logging anything.
TEST_F(UndamagedFile, EmptyFileIsAFreshStore) {
    writeBytes(path, ""); // what a crash right after creating the file leaves
    auto store = SqliteStore::open(path, log);
    ASSERT_NE(store, nullptr);
    store->setInt("Coins", 1);
    EXPECT_EQ(store->getInt("Coins"), 1);
    EXPECT_TRUE(quarantined(dir.path()).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UndamagedFile, UnopenablePathIsReportedAndLeftAlone) {
    fs::create_directory(path);
    EXPECT_EQ(SqliteStore::open(path, log), nullptr);
    EXPECT_TRUE(log.containsSubstring("cannot open the saved progress at " + path));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(quarantined(dir.path()).empty());
}

TEST_F(UndamagedFile, FileLockedByAnotherProgramIsNotMistakenForDamage) {
    // Built with plain SQL and not through SqliteStore, whose files are in WAL mode, where BEGIN
    // EXCLUSIVE would not keep readers out.
    execSql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                  "INSERT INTO kv VALUES ('Coins', 42)");
    {
        // The holder and its lock end with this block. The second open then succeeds and finds 42,
        // which shows the row was left untouched.
        engine::SqlStatus status;
        engine::SqliteDb holder = engine::openSqlite(path, status);
        ASSERT_TRUE(engine::execSql(holder.get(), "BEGIN EXCLUSIVE").ok()); // no reader gets in
        EXPECT_EQ(SqliteStore::open(path, log), nullptr);
        EXPECT_TRUE(log.containsSubstring("cannot open the saved progress at " + path));
    }
    EXPECT_TRUE(quarantined(dir.path()).empty());
    auto store = SqliteStore::open(path, log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Coins"), 42);
}

TEST(QuarantinePath, CountsUpPastNamesTakenByEarlierDamage) {
    testsupport::TempDir dir{"store"};
    const std::string path = dir.file("progress.db");
    // A fixed time makes each call start from the same name, as two damaged files within one
    // second would.
    const std::time_t now = 1700000000;
    const std::string first = engine::quarantinePath(path, now);
    writeBytes(first, "x");
    EXPECT_EQ(engine::quarantinePath(path, now), first + "-2");
    writeBytes(first + "-2-wal", "x"); // a side file alone also takes the name
    // Nothing here creates the -2 name itself, yet it is skipped: a database moved there would end
    // up beside a -wal that belongs to another one.
    EXPECT_EQ(engine::quarantinePath(path, now), first + "-3");
}

} // namespace
