// The in-memory log keeps a bounded tail of a long session; the log file gets every line, each with its
// time, starts each run with the run's header, and moves old lines aside past its size limit.
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/LogFile.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Log;

// Lines come back without their line breaks, and a file that cannot be opened reads as no lines at
// all, so a missing file shows up as a wrong count.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// The part of a file line after its time and channel, e.g. "line 7".
std::string textOf(const std::string& line) {
    // The first "] " is the one that closes the channel, so a later "] " inside the text itself
    // stays in the result. A line without one is returned whole.
    const auto at = line.find("] ");
    return at == std::string::npos ? line : line.substr(at + 2);
}

TEST(Log, KeepsTheNewestLinesWithinItsBoundsAndHandsEveryLineToTheSinks) {
    testsupport::TempDir dir("log");
    const std::string file = dir.file("stuntfall.log");
    // More than twice the bound: by the last write the log has dropped kMaxKeptLines + 7 lines,
    // numbers 0 to kMaxKeptLines + 6.
    const std::size_t written = Log::kMaxKeptLines * 2 + 7;
    {
        Log log;
        // A limit of 1 GiB keeps the file from moving aside, so that the count at the end can be
        // taken from one file.
        log.addSink(engine::makeFileSink(file, {.header = "run", .maxBytes = std::size_t(1) << 30}));
        for (std::size_t i = 0; i < written; ++i) log.debug("line " + std::to_string(i));
        const auto kept = log.lines();
        ASSERT_EQ(kept.size(), Log::kMaxKeptLines);
        EXPECT_EQ(kept.front().text, "line " + std::to_string(written - Log::kMaxKeptLines));
        EXPECT_EQ(kept.back().text, "line " + std::to_string(written - 1));
        EXPECT_EQ(log.droppedLines(), written - Log::kMaxKeptLines);
        EXPECT_FALSE(log.contains("line 0"));
        EXPECT_TRUE(log.contains("line " + std::to_string(written - 1)));

        // Long lines are held to the byte budget; the newest stays whatever its size.
        const std::string big(Log::kMaxKeptBytes / 3, 'x');
        // Three texts of a third of the budget fit and a fourth does not. At most three lines in
        // all also means that the short lines from before had to go.
        for (int i = 0; i < 5; ++i) log.error(big);
        EXPECT_LE(log.lines().size(), 3u);
        const std::string huge(Log::kMaxKeptBytes * 2, 'y');
        // This one line is twice the budget. It pushes out everything older and is still kept at
        // its full length, not cut to fit.
        log.error(huge);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text.size(), huge.size());
    }
    // One header, the numbered debug lines, then six errors: five big and one huge.
    EXPECT_EQ(linesOf(file).size(), 1 + written + 6) << "the file keeps the header and every line";
}

TEST(LogFile, EveryLineStartsWithItsLocalTimeAndEveryRunWithItsHeader) {
    testsupport::TempDir dir("log");
    const std::string file = dir.file("stuntfall.log");
    // ISO times of a fixed width sort as text in time order while the UTC offset stays the same,
    // so string comparison with the times taken before and after is enough.
    const std::string before = engine::isoLocalTime(std::chrono::system_clock::now());
    // Each pass makes a new log and a new sink on the same path, as two runs of the program would.
    // A run writes three lines, its header and two texts, so six are expected.
    for (const char* run : {"stuntfall 1.0 started; flags: --headless", "stuntfall 1.0 started; flags: (none)"}) {
        Log log;
        log.addSink(engine::makeFileSink(file, {.header = run}));
        log.debug("car damaged: impact 12.0 m/s");
        log.error("two\nlines\r");
    }
    const std::string after = engine::isoLocalTime(std::chrono::system_clock::now());

    const std::vector<std::string> lines = linesOf(file);
    ASSERT_EQ(lines.size(), 6u);
    // Group 1 is the whole time with its offset, which the comparisons below use. The match must
    // cover the full line, so a text broken in two would leave a piece that fails here.
    const std::regex stamped(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}([+-]\d\d:\d\d)?) \[(start|debug|error)\] .+$)");
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, stamped)) << line;
        EXPECT_LE(before, m[1].str()) << "the time is now's, not another";
        EXPECT_GE(after, m[1].str());
    }
    // The time takes 29 characters: 23 from the year to the milliseconds and six for an offset
    // such as +02:00. What is left starts at the space before the channel.
    EXPECT_EQ(lines[0].substr(29), " [start] stuntfall 1.0 started; flags: --headless");
    EXPECT_EQ(lines[1].substr(29), " [debug] car damaged: impact 12.0 m/s");
    // The raw string expects a backslash followed by a letter, two visible characters in place of
    // each control character.
    EXPECT_EQ(lines[2].substr(29), R"( [error] two\nlines\r)")
        << "a text's line breaks cannot start lines of their own";
    EXPECT_EQ(lines[3].substr(29), " [start] stuntfall 1.0 started; flags: (none)") << "the second run appends";
}

TEST(LogFile, PastItsLimitTheFileMovesAsideKeepingTwoOldFilesAndLosingNoLineBetweenThem) {
    testsupport::TempDir dir("log");
    const std::string file = dir.file("stuntfall.log");
    constexpr std::size_t kLimit = 4000;
    {
        // A file from earlier runs that is already past the limit goes aside before this run writes.
        std::ofstream old(file);
        // One line of 4010 characters and its line break, over the limit of 4000. The block closes
        // the stream, so the bytes are on disk before the sink is made.
        old << std::string(kLimit + 10, 'o') << "\n";
    }
    Log log;
    // Making the sink is enough to move the old file aside and write the header: both are checked
    // before anything is logged.
    log.addSink(engine::makeFileSink(file, {.header = "run", .maxBytes = kLimit, .keep = 2}));
    ASSERT_EQ(linesOf(file + ".1").size(), 1u) << "the earlier runs' file is the first old one";
    ASSERT_EQ(textOf(linesOf(file)[0]), "run");

    const int written = 400; // about 50 bytes a line: five files' worth
    for (int i = 0; i < written; ++i) log.debug("line " + std::to_string(i));

    EXPECT_FALSE(std::filesystem::exists(file + ".3"));
    std::vector<std::string> texts;
    // From the oldest file to the newest, so the texts are collected in the order they were
    // written. All three must start with a continued header, so the file of 'o's and the run's
    // first file have already been dropped.
    for (const std::string& name : {file + ".2", file + ".1", file}) {
        EXPECT_LE(std::filesystem::file_size(name), kLimit) << name;
        const std::vector<std::string> lines = linesOf(name);
        ASSERT_GE(lines.size(), 2u) << name;
        EXPECT_EQ(textOf(lines[0]), "run (continued)") << name << " starts with the run's header";
        for (std::size_t i = 1; i < lines.size(); ++i) texts.push_back(textOf(lines[i]));
    }
    EXPECT_EQ(texts.back(), "line " + std::to_string(written - 1)) << "the newest line is in the file itself";
    const int first = written - static_cast<int>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(texts[i], "line " + std::to_string(first + static_cast<int>(i))) << "the files follow on";
}

} // namespace
