/*
 * Turns analytics events into one-line JSON records and examines a file of such records already on
 * disk. formatEventLine stamps each record through formatUtcMillis and leaves ending the line to
 * its caller. checkEventFile has countLines judge the lines, unless the file is over the limit,
 * and then looks at the last byte to tell whether the final record was ended. No state is kept
 * between calls.
 */
#include "sdk/analytics/EventLines.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

namespace sdk {

std::string formatUtcMillis(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the millisecond part stays within 0 to 999 even before
    // 1970: -1 ms falls in second -1 with 999 left over, giving "1969-12-31T23:59:59.999Z".
    const auto millis = floor<milliseconds>(time);
    const auto seconds = floor<std::chrono::seconds>(millis);
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96]; // room for any int the format could meet, to keep the compiler sure
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>((millis - seconds).count()));
    return text;
}

std::string formatEventLine(std::chrono::system_clock::time_point time, std::string_view name) {
    nlohmann::ordered_json record;
    record["time"] = formatUtcMillis(time);
    record["name"] = std::string(name);
    // Replace rather than throw: a bad byte in one event name must not cost the event.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

static bool isEventRecord(const std::string& line) {
    const auto parsed = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return false; // also covers a parse failure ("discarded")
    const auto name = parsed.find("name");
    return name != parsed.end() && name->is_string();
}

static bool lastByteIsNewline(std::ifstream& in, std::uintmax_t size) {
    if (size == 0) return true;
    // After countLines the stream has failed at end of file, and seekg does nothing on a failed
    // stream.
    in.clear();
    in.seekg(static_cast<std::streamoff>(size - 1));
    return in.get() == '\n';
}

static void countLines(std::ifstream& in, EventFileCheck& check) {
    std::string line;
    // A newline at the very end starts no further line, but an empty line in the middle is read
    // and counts as bad.
    for (int number = 1; std::getline(in, line); ++number) {
        if (isEventRecord(line)) {
            ++check.goodLines;
            continue;
        }
        if (check.badLines++ == 0) check.firstBadLine = number;
    }
}

EventFileCheck checkEventFile(const std::filesystem::path& file, std::uintmax_t limitBytes) {
    EventFileCheck check;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return check;
    std::ifstream in(file, std::ios::binary);
    check.sizeBytes = std::filesystem::file_size(file, error);
    if (!in || error) {
        check.outcome = EventFileCheck::Outcome::Unreadable;
        return check;
    }
    if (check.sizeBytes > limitBytes) {
        check.outcome = EventFileCheck::Outcome::OverLimit;
    } else {
        countLines(in, check);
        check.outcome = check.badLines > 0 ? EventFileCheck::Outcome::HasBadLines : EventFileCheck::Outcome::Good;
    }
    check.endsWithNewline = lastByteIsNewline(in, check.sizeBytes);
    return check;
}

} // namespace sdk
