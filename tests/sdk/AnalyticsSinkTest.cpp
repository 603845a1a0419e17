/*
 * Runs the analytics sink against a temporary directory and checks both what it keeps in memory
 * and what reaches its file. Events enter through logEvent and are written out by flush or by the
 * destructor, so tests that read the file first flush the sink or let it go out of scope. Records
 * are appended after whatever the file already holds, and trouble with old content or with writing
 * shows up as errors in the engine log. The time format is tested by itself, without a sink.
 */
#include "sdk/analytics/AnalyticsSink.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/core/Log.h"
#include "sdk/analytics/EventLines.h"

using namespace std::chrono;
using sdk::AnalyticsSink;
using sdktest::errorCount;
using sdktest::errorsWith;
using sdktest::readFile;
using sdktest::splitLines;
using sdktest::writeFile;

namespace {

system_clock::time_point utc(int64_t epochMillis) { return system_clock::time_point(milliseconds(epochMillis)); }

// The framework builds a new fixture for each test, so error counts start from zero and no file
// carries over. Sinks are locals of the test bodies and are gone before the log and directory are
// destroyed.
struct AnalyticsFixture : ::testing::Test {
    testsupport::TempDir dir{"sdk"};
    engine::Log log;
    std::filesystem::path file() const { return dir.path() / AnalyticsSink::kFileName; }
};

} // namespace

TEST(AnalyticsTime, FormatsUtcWithMillisecondsTruncated) {
    struct Case {
        system_clock::time_point time;
        const char* expected;
    };
    // The second case adds 999 microseconds to a time already at .999 seconds. Rounding to the
    // nearest millisecond would carry it over to 2024-03-01T00:00:00.000Z.
    const Case cases[] = {
        {utc(0), "1970-01-01T00:00:00.000Z"},
        {utc(1709251199999) + microseconds(999), "2024-02-29T23:59:59.999Z"}, // leap day; never rounds up
        {utc(1714566896007), "2024-05-01T12:34:56.007Z"},                     // millis keep their zeros
    };
    for (const auto& c : cases) EXPECT_EQ(sdk::formatUtcMillis(c.time), c.expected);
}

TEST_F(AnalyticsFixture, WritesOneRecordPerEventAndCountsThem) {
    {
        // A fixed clock gives every record the same timestamp, so whole lines can be compared
        // below.
        AnalyticsSink sink(dir.path(), log, {.clock = [] { return utc(1714566896789); }});
        for (const char* name : {"Level_Started", "Open_Click", "Level_Started", "quote\" back\\slash"})
            sink.logEvent(name);
        sink.logEvent("bad byte \xff"); // not UTF-8: written with a replacement, not lost
        sink.flush();

        EXPECT_EQ(sink.count("Level_Started"), 2);
        EXPECT_EQ(sink.count("Open_Click"), 1);
        EXPECT_EQ(sink.count("Level_Failed"), 0);
        // Memory keeps the raw \xff byte as it was logged, while the file gets the UTF-8
        // replacement character EF BF BD.
        EXPECT_EQ(sink.eventsThisRun(), (std::vector<std::string>{"Level_Started", "Open_Click", "Level_Started",
                                                                  "quote\" back\\slash", "bad byte \xff"}));
    }
    const std::string t = R"({"time":"2024-05-01T12:34:56.789Z","name":)";
    EXPECT_EQ(splitLines(readFile(file())),
              (std::vector<std::string>{t + R"("Level_Started"})", t + R"("Open_Click"})", t + R"("Level_Started"})",
                                        t + R"("quote\" back\\slash"})", t + "\"bad byte \xEF\xBF\xBD\"}"}));
    EXPECT_EQ(errorCount(log), 0);

    // The records read back as events: a second run finds nothing to report.
    AnalyticsSink again(dir.path(), log);
    again.flush();
    EXPECT_EQ(errorCount(log), 0);
}

TEST_F(AnalyticsFixture, DestructorWritesEverythingStillQueued) {
    {
        // There is no flush here: leaving the scope is what must get all 2000 events to disk.
        AnalyticsSink sink(dir.path(), log);
        for (int i = 0; i < 2000; ++i) sink.logEvent("e" + std::to_string(i));
    }
    const auto lines = splitLines(readFile(file()));
    // Also guards lines.back() below, which is undefined on an empty vector.
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_NE(lines.back().find(R"("name":"e1999")"), std::string::npos);
}

TEST_F(AnalyticsFixture, CorruptExistingFileIsReportedOnceAndKeptByteForByte) {
    const std::string old = R"({"time":"2024-01-01T00:00:00.000Z","name":"Level_Started"})"
                            "\n"
                            "not json at all\n" // line 2: first bad line
                            R"({"name": 5})"
                            "\n"           // name is not a string
                            "[\"name\"]\n" // not an object
                            R"({"name":"ok"})"
                            "\n"
                            R"({"time":"2024-01-01T00:0)"; // cut short by a crash, no newline
    writeFile(file(), old);
    {
        AnalyticsSink sink(dir.path(), log);
        sink.logEvent("Level_Completed");
        sink.logEvent("Level_Failed");
        sink.flush();
    }
    const auto reports = errorsWith(log, {file().string()});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("4 line(s)"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("line 2"), std::string::npos) << reports[0];
    // The filter above counts only messages with the path in them; this total rules out any other
    // error.
    EXPECT_EQ(errorCount(log), 1);

    const std::string now = readFile(file());
    // substr throws when its start is past the end, so a shortened file must stop the test here.
    ASSERT_GE(now.size(), old.size());
    EXPECT_EQ(now.substr(0, old.size()), old);
    // The new records start on a line of their own after the cut-short one.
    const auto added = splitLines(now.substr(old.size()));
    // The added text begins with the newline that ends the cut-short line, so splitting it gives
    // an empty string and then the two records.
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0], "");
    EXPECT_NE(added[1].find(R"("name":"Level_Completed")"), std::string::npos);
    EXPECT_NE(added[2].find(R"("name":"Level_Failed")"), std::string::npos);
}

TEST_F(AnalyticsFixture, FileOverTheLimitIsReportedAndLeftUnchecked) {
    const std::string old(200, 'x'); // not events, but too big to look at
    writeFile(file(), old + "\n");
    {
        // The file is 200 characters plus a newline, 201 bytes, so a limit of 100 puts it over
        // without needing a large file.
        AnalyticsSink sink(dir.path(), log, {.scanLimitBytes = 100});
        sink.logEvent("Level_Started");
        sink.flush();
    }
    const auto reports = errorsWith(log, {file().string(), "201 bytes", "100-byte limit"});
    EXPECT_EQ(reports.size(), 1u);
    // One error in total means the line of x's was not reported as a bad record as well.
    EXPECT_EQ(errorCount(log), 1);
    const std::string now = readFile(file());
    EXPECT_EQ(now.substr(0, old.size() + 1), old + "\n");
    EXPECT_NE(now.find(R"("name":"Level_Started")", old.size()), std::string::npos);
}

TEST_F(AnalyticsFixture, UnwritableDirectoryIsReportedOnceAndNeverReachesTheGame) {
    // A plain file where a directory is expected makes opening a path beneath it fail, without
    // relying on permissions.
    const auto notADirectory = dir.path() / "plain-file";
    writeFile(notADirectory, "");
    AnalyticsSink sink(notADirectory, log);
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(sink.logEvent("Level_Started"));
    sink.flush();
    EXPECT_EQ(errorsWith(log, {"cannot write", (notADirectory / AnalyticsSink::kFileName).string()}).size(), 1u);
    EXPECT_EQ(errorCount(log), 1);
    // Counting works in memory, so events are still counted when none can be written.
    EXPECT_EQ(sink.count("Level_Started"), 3);
}
