// The in-memory log keeps a bounded tail of a long session; the sinks (the log file) still get every line.
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using engine::Log;

TEST(Log, KeepsTheNewestLinesWithinItsBoundsAndHandsEveryLineToTheSinks) {
    const std::string file = std::filesystem::temp_directory_path() / ("stuntfall-log-" + std::to_string(getpid()));
    std::filesystem::remove(file);
    const std::size_t written = Log::kMaxKeptLines * 2 + 7;
    {
        Log log;
        log.addSink(engine::makeFileSink(file));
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
        for (int i = 0; i < 5; ++i) log.error(big);
        EXPECT_LE(log.lines().size(), 3u);
        const std::string huge(Log::kMaxKeptBytes * 2, 'y');
        log.error(huge);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text.size(), huge.size());
    }
    std::ifstream in(file);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, written + 6) << "the file keeps every line";
    std::filesystem::remove(file);
}

} // namespace
