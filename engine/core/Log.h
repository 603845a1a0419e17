#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Two channels of plain-string diagnostics, as the game's scripts write them.
enum class LogChannel { Debug, Error };

struct LogLine {
    LogChannel channel;
    std::string text;
};

/// The debug and error logs. Safe to call from any thread: the push-message service writes from its own.
/// Every line is handed to each sink (the log file gets them all, engine/core/LogFile.h). In memory the log keeps the
/// most recent lines, kMaxKeptLines of them and kMaxKeptBytes of text at most, for tests and scripts to read back, so
/// that a long session does not grow without end.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static constexpr std::size_t kMaxKeptLines = 20000;
    static constexpr std::size_t kMaxKeptBytes = 4u << 20;

    void debug(std::string_view text);
    void error(std::string_view text);
    void write(LogChannel channel, std::string_view text);

    /// Sinks are called under the log's lock, in the order lines were written; a sink must not log.
    void addSink(Sink sink);

    /// A copy of the lines kept, oldest first: every line of this run until the log had to let the oldest go.
    std::vector<LogLine> lines() const;
    /// How many of this run's lines are no longer kept in memory.
    std::size_t droppedLines() const;
    bool contains(std::string_view exactLine) const;
    bool containsSubstring(std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::deque<LogLine> m_lines;
    std::size_t m_keptBytes = 0;
    std::size_t m_dropped = 0;
    std::vector<Sink> m_sinks;
};

/// "[debug] " or "[error] ": how a line of the channel starts in the log file and on stderr.
const char* linePrefix(LogChannel channel);
/// A sink that prints to stderr (used with --verbose).
Log::Sink makeStderrSink();

} // namespace engine
