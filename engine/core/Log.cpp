/*
 * Stores log lines in memory and passes each one to the sinks, with one mutex guarding lines,
 * counters and sinks. Both channels go through write(), which also trims the oldest lines once a
 * limit is passed.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::debug(std::string_view text) { write(LogChannel::Debug, text); }
void Log::error(std::string_view text) { write(LogChannel::Error, text); }

void Log::write(LogChannel channel, std::string_view text) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back({channel, std::string(text)});
    m_keptBytes += text.size();
    // Sinks run before the trimming, so they also get lines that memory soon lets go.
    for (auto& sink : m_sinks) sink(m_lines.back());
    // The newest line stays even when it alone is over the byte budget.
    while (m_lines.size() > 1 && (m_lines.size() > kMaxKeptLines || m_keptBytes > kMaxKeptBytes)) {
        // The size must be taken off before the pop destroys the text.
        m_keptBytes -= m_lines.front().text.size();
        m_lines.pop_front();
        ++m_dropped;
    }
}

void Log::addSink(Sink sink) {
    std::lock_guard lock(m_mutex);
    // A new sink receives later lines only; kept ones are not replayed.
    m_sinks.push_back(std::move(sink));
}

std::vector<LogLine> Log::lines() const {
    std::lock_guard lock(m_mutex);
    return {m_lines.begin(), m_lines.end()};
}

std::size_t Log::droppedLines() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

bool Log::contains(std::string_view exactLine) const {
    std::lock_guard lock(m_mutex);
    for (auto& line : m_lines)
        if (line.text == exactLine) return true;
    return false;
}

bool Log::containsSubstring(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    for (auto& line : m_lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
    // Left standing, the old count would make write() drop new lines too early.
    m_keptBytes = 0;
}

const char* linePrefix(LogChannel channel) { return channel == LogChannel::Debug ? "[debug] " : "[error] "; }

Log::Sink makeStderrSink() {
    return [](const LogLine& line) { std::fprintf(stderr, "%s%s\n", linePrefix(line.channel), line.text.c_str()); };
}

} // namespace engine
