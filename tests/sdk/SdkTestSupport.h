/*
 * Helpers for the inbox tests: whole-file reading and writing, searches in the error log, and a
 * timed wait for results from another thread. The file helpers report no failures, so a mistake in
 * a test's setup shows up only in its later checks.
 */
#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace sdktest {

// A file that is missing or cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces existing content but does not create the parent folder.
inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A final newline adds no extra line: "a\nb\n" gives two. Blank lines in between are kept.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The error-log lines that contain every one of `fragments`.
inline std::vector<std::string> errorsWith(const engine::Log& log, std::vector<std::string_view> fragments) {
    std::vector<std::string> found;
    for (const auto& line : log.lines()) {
        if (line.channel != engine::LogChannel::Error) continue;
        bool all = true;
        // With no fragments this stays true, so each error line matches; errorCount relies on
        // that.
        for (auto fragment : fragments) all = all && line.text.find(fragment) != std::string::npos;
        if (all) found.push_back(line.text);
    }
    return found;
}

inline int errorCount(const engine::Log& log) { return static_cast<int>(errorsWith(log, {}).size()); }

/// Polls `condition` until it holds or `limit` passes; for results produced on another thread.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace sdktest
