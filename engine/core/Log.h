#pragma once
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
/// Every line is kept in order for the whole run (tests read them back) and handed to each sink.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void debug(std::string_view text);
    void error(std::string_view text);
    void write(LogChannel channel, std::string_view text);

    /// Sinks are called under the log's lock, in the order lines were written; a sink must not log.
    void addSink(Sink sink);

    /// A copy of every line written so far in this run.
    std::vector<LogLine> lines() const;
    bool contains(std::string_view exactLine) const;
    bool containsSubstring(std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    std::vector<Sink> m_sinks;
};

/// A sink that appends "[debug] text" / "[error] text" lines to a file, flushed per line so a crash keeps them.
Log::Sink makeFileSink(const std::string& path);
/// A sink that prints to stderr (used with --verbose).
Log::Sink makeStderrSink();

} // namespace engine
