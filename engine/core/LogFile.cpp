#include "engine/core/LogFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

namespace {

/// The open log file and its rotation. Only ever used under the log's lock, one line at a time.
class LogFile {
public:
    LogFile(std::string path, LogFileOptions options) : m_path(std::move(path)), m_options(std::move(options)) {
        open();
        const std::string header = stamped("[start] ", m_options.header);
        if (tooLongFor(header)) rotate(); // the earlier runs' lines go aside whole
        append(header);
    }
    ~LogFile() { close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void write(const char* prefix, std::string_view text) {
        const std::string line = stamped(prefix, text);
        if (tooLongFor(line) && rotate()) append(stamped("[start] ", m_options.header + " (continued)"));
        append(line);
    }

private:
    static std::string stamped(const char* prefix, std::string_view text) {
        return isoLocalTime(std::chrono::system_clock::now()) + " " + prefix + escaped(text) + "\n";
    }

    bool tooLongFor(const std::string& line) const {
        return m_file && m_size > 0 && m_size + line.size() > m_options.maxBytes;
    }

    void append(const std::string& line) {
        if (!m_file) return;
        if (std::fwrite(line.data(), 1, line.size(), m_file) == line.size()) m_size += line.size();
        std::fflush(m_file);
    }

    static std::string escaped(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        for (char c : text) {
            if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else out += c;
        }
        return out;
    }

    void open() {
        m_file = std::fopen(m_path.c_str(), "a");
        m_size = 0;
        if (m_file && std::fseek(m_file, 0, SEEK_END) == 0)
            if (const long at = std::ftell(m_file); at > 0) m_size = static_cast<std::size_t>(at);
    }

    void close() {
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
    }

    /// Moves each kept file one number up, the oldest out, and starts a fresh file; false when it did not. A
    /// file system that refuses the moves leaves the file growing rather than trying again on every line.
    bool rotate() {
        if (m_cannotRotate) return false;
        close();
        std::error_code ec;
        const auto numbered = [&](int n) { return m_path + "." + std::to_string(n); };
        if (m_options.keep > 0) {
            std::filesystem::remove(numbered(m_options.keep), ec);
            for (int n = m_options.keep - 1; n >= 1; --n) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
            std::filesystem::rename(m_path, numbered(1), ec);
        } else {
            std::filesystem::remove(m_path, ec);
        }
        m_cannotRotate = static_cast<bool>(ec) && std::filesystem::exists(m_path);
        open();
        return !m_cannotRotate;
    }

    std::string m_path;
    LogFileOptions m_options;
    std::FILE* m_file = nullptr;
    std::size_t m_size = 0; ///< bytes in the file now
    bool m_cannotRotate = false;
};

} // namespace

std::string isoLocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32] = "", zone[16] = "";
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    // strftime writes the offset as +0200; ISO-8601's extended form has +02:00.
    const bool offset = std::strftime(zone, sizeof zone, "%z", &local) == 5;
    char out[64];
    std::snprintf(out, sizeof out, "%s.%03d%.3s%s%.2s", stamp, static_cast<int>(ms < 0 ? ms + 1000 : ms),
                  offset ? zone : "", offset ? ":" : "", offset ? zone + 3 : "");
    return out;
}

Log::Sink makeFileSink(const std::string& path, LogFileOptions options) {
    auto file = std::make_shared<LogFile>(path, std::move(options));
    return [file](const LogLine& line) { file->write(linePrefix(line.channel), line.text); };
}

} // namespace engine
