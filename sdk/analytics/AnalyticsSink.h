#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"

namespace sdk {

struct AnalyticsSinkOptions {
    /// An existing analytics file larger than this is not checked line by line (bytes); it is still appended to.
    std::uintmax_t scanLimitBytes = std::uintmax_t{16} << 20;
    /// Source of event times; empty means the system clock. Tests inject a fixed time.
    std::function<std::chrono::system_clock::time_point()> clock;
};

/// The analytics backend of a local run: every event becomes one JSON line
/// {"time":"2024-05-01T12:34:56.789Z","name":"..."} appended to <data dir>/analytics.jsonl.
///
/// logEvent() only stamps the time and queues the event; a writer thread of the sink's own does all file
/// work, so the game never waits for the disk and no file error reaches it. Problems go to the error log:
/// bad lines in an existing file (one line per file, naming it, with the first bad line number and the
/// count), a file too large to check, and the first failure to write. An existing file is never truncated
/// or rewritten; new lines go after it.
class AnalyticsSink final : public engine::AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    AnalyticsSink(std::filesystem::path dataDir, engine::Log& log, AnalyticsSinkOptions options = {});
    /// Writes whatever is still queued, then stops the writer thread.
    ~AnalyticsSink() override;

    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    /// Never blocks on the disk and never throws.
    void logEvent(std::string_view name) override;

    /// Names received in this run, in order (whether or not they reached the file).
    std::vector<std::string> eventsThisRun() const;
    int count(std::string_view name) const;

    /// Waits until the existing file has been checked and every event logged so far has been written
    /// (or given up on after a write failure). For tests and orderly shutdown; the game need not call it.
    void flush();

    const std::filesystem::path& filePath() const { return m_file; }

private:
    struct Pending {
        std::chrono::system_clock::time_point time;
        std::string name;
    };

    void run();
    void prepareFile();
    void reportExistingFile();
    void write(const Pending& event);
    bool openForAppend();
    void writeBytes(std::string_view bytes);
    void reportWriteFailure(const std::string& reason);

    const std::filesystem::path m_dataDir;
    const std::filesystem::path m_file;
    engine::Log& m_log;
    const AnalyticsSinkOptions m_options;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake; ///< writer: queue non-empty or stopping
    std::condition_variable m_idle; ///< flush(): writer finished what was queued
    std::deque<Pending> m_queue;
    std::vector<std::string> m_events;
    bool m_writerBusy = true; ///< true until the existing file is checked, then while writing a batch
    bool m_stopping = false;

    // Writer thread only.
    int m_fd = -1;
    bool m_needsLeadingNewline = false;
    bool m_writeFailureReported = false;

    std::thread m_writer; // last: starts after every other member is ready
};

} // namespace sdk
