#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sdk {

/// "2024-05-01T12:34:56.789Z": UTC, millisecond precision, truncated (never rounded up into the next second).
std::string formatUtcMillis(std::chrono::system_clock::time_point time);

/// One analytics record without its newline: {"time":"<UTC>","name":"<name>"}.
/// Bytes of `name` that are not valid UTF-8 are replaced by U+FFFD rather than failing.
std::string formatEventLine(std::chrono::system_clock::time_point time, std::string_view name);

/// What a look at an existing analytics file found. The file itself is only read.
struct EventFileCheck {
    enum class Outcome {
        Missing,     ///< no file yet
        Good,        ///< every line is a JSON object with a string "name"
        HasBadLines, ///< badLines > 0
        OverLimit,   ///< larger than the scan limit; its lines were not read
        Unreadable,  ///< exists but could not be opened
    };
    Outcome outcome = Outcome::Missing;
    std::uintmax_t sizeBytes = 0;
    int goodLines = 0;
    int badLines = 0;
    int firstBadLine = 0;        ///< 1-based; 0 when there is none
    bool endsWithNewline = true; ///< false when the last record was cut short (e.g. by a crash mid-write)
};

/// Reads `file` line by line (only when it is at most `limitBytes` long) and counts the lines that are not
/// a JSON object with a string "name".
EventFileCheck checkEventFile(const std::filesystem::path& file, std::uintmax_t limitBytes);

} // namespace sdk
