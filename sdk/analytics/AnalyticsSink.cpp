/*
 * Hands events from the game to a writer thread through a queue guarded by m_mutex. logEvent()
 * queues and wakes the writer; run() checks the existing file once, then repeatedly takes the
 * whole queue and writes it with the mutex released. flush() waits on the state run() publishes
 * between batches. The file descriptor and its flags belong to the writer, and the destructor
 * touches the descriptor only after joining it.
 */
#include "sdk/analytics/AnalyticsSink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "sdk/analytics/EventLines.h"

namespace sdk {

// The thread starts inside the initialiser list and uses the other members at once, so m_writer
// has to stay the last one declared.
AnalyticsSink::AnalyticsSink(std::filesystem::path dataDir, engine::Log& log, AnalyticsSinkOptions options)
    : m_dataDir(std::move(dataDir)), m_file(m_dataDir / kFileName), m_log(log), m_options(std::move(options)),
      m_writer([this] { run(); }) {}

AnalyticsSink::~AnalyticsSink() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that the writer cannot miss the wake-up between testing its
        // condition and going to sleep.
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
    if (m_fd >= 0) ::close(m_fd);
}

void AnalyticsSink::logEvent(std::string_view name) {
    try {
        // Stamped here rather than in the writer, so the saved time does not depend on how long
        // the event waits in the queue.
        const auto now = m_options.clock ? m_options.clock() : std::chrono::system_clock::now();
        {
            std::lock_guard lock(m_mutex);
            m_events.emplace_back(name);
            m_queue.push_back({now, std::string(name)});
        }
        m_wake.notify_one();
    } catch (const std::exception& failure) {
        // Out of memory or a throwing test clock: lose the event, not the game.
        m_log.error(std::string("analytics: event dropped: ") + failure.what());
    }
}

std::vector<std::string> AnalyticsSink::eventsThisRun() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

int AnalyticsSink::count(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), name));
}

void AnalyticsSink::flush() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough, because the writer empties it before writing the batch.
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_writerBusy; });
}

void AnalyticsSink::run() {
    prepareFile();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_writerBusy = false;
        m_idle.notify_all();
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return; // stopping, and everything queued has been written
        m_writerBusy = true;
        std::deque<Pending> batch;
        // Swapping keeps the locked section short: logEvent() can go on queueing while this batch
        // is written.
        batch.swap(m_queue);
        lock.unlock();
        for (const auto& event : batch) write(event);
        lock.lock();
    }
}

void AnalyticsSink::prepareFile() {
    // An exception leaving the thread function would end the process; caught here, a failed check
    // still lets the writer go on to its loop.
    try {
        reportExistingFile();
    } catch (const std::exception& failure) {
        m_log.error("analytics: " + m_file.string() + ": could not be checked: " + failure.what());
    }
}

void AnalyticsSink::reportExistingFile() {
    const EventFileCheck check = checkEventFile(m_file, m_options.scanLimitBytes);
    m_needsLeadingNewline = !check.endsWithNewline;
    const std::string file = m_file.string();
    switch (check.outcome) {
    case EventFileCheck::Outcome::Missing:
    case EventFileCheck::Outcome::Good: return;
    case EventFileCheck::Outcome::HasBadLines:
        m_log.error("analytics: " + file + ": " + std::to_string(check.badLines) +
                    " line(s) are not events and were skipped, the first at line " +
                    std::to_string(check.firstBadLine) + "; the file is kept as it is");
        return;
    case EventFileCheck::Outcome::OverLimit:
        m_log.error("analytics: " + file + ": " + std::to_string(check.sizeBytes) + " bytes, over the " +
                    std::to_string(m_options.scanLimitBytes) +
                    "-byte limit for checking; left unchecked, new events are appended");
        return;
    case EventFileCheck::Outcome::Unreadable:
        m_log.error("analytics: " + file + ": cannot be read; new events are appended");
        return;
    }
}

void AnalyticsSink::write(const Pending& event) {
    // After a failed open this event is given up, but m_fd stays negative, so the next event tries
    // again.
    if (!openForAppend()) return;
    std::string bytes;
    // A record cut short by an earlier crash is left as it is, but ours must start on a line of its own.
    if (m_needsLeadingNewline) bytes += '\n';
    bytes += formatEventLine(event.time, event.name);
    bytes += '\n';
    writeBytes(bytes);
}

bool AnalyticsSink::openForAppend() {
    // Opened on the first event, so a run without events creates neither directory nor file.
    if (m_fd >= 0) return true;
    std::error_code ignored; // a failure here shows up as the open() failure below
    std::filesystem::create_directories(m_dataDir, ignored);
    m_fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) reportWriteFailure(std::strerror(errno));
    return m_fd >= 0;
}

void AnalyticsSink::writeBytes(std::string_view bytes) {
    // One write() per record: O_APPEND puts it at the end in one piece, and it is in the kernel (flushed)
    // before the next event is taken.
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as a failure too; retrying it could loop forever.
        if (written <= 0) {
            reportWriteFailure(std::strerror(errno));
            return;
        }
        // After a short write the loop sends the rest: if 40 of 60 bytes went out, the next call
        // gets the last 20.
        bytes.remove_prefix(static_cast<std::size_t>(written));
        // Cleared only once bytes have landed, so if the very first write fails, the next record
        // still begins with the newline.
        m_needsLeadingNewline = false;
    }
}

void AnalyticsSink::reportWriteFailure(const std::string& reason) {
    // Later failures stay silent for the life of the sink, which keeps a full disk from filling
    // the log.
    if (m_writeFailureReported) return;
    m_writeFailureReported = true;
    m_log.error("analytics: cannot write " + m_file.string() + ": " + reason +
                "; events are still counted but not saved");
}

} // namespace sdk
