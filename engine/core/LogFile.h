#pragma once
#include <chrono>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace engine {

/// How the log file is kept.
struct LogFileOptions {
    /// The run's own line (the game's version, its flags, its data directory): the first line the run writes
    /// to the file, and the first of every file it starts after a rotation, marked "(continued)" there.
    std::string header;
    std::size_t maxBytes = 4u << 20; ///< bytes: a line that would take the file past this starts a new file
    int keep = 2;                    ///< old files kept beside it: PATH.1 (the newer) up to PATH.keep
};

/// A sink that appends every line to the file at `path` as "TIME [debug] text" or "TIME [error] text", TIME
/// the local time with milliseconds and UTC offset (isoLocalTime), flushed per line so a crash keeps them.
/// The run's header comes first, as "TIME [start] header". A line breaks nowhere: a line feed or carriage
/// return inside a text is written as \n or \r, so every line of the file is one whole line of the log.
///
/// Rotation: before a line would take the file past maxBytes, PATH.(keep-1) moves to PATH.keep, ..., PATH to
/// PATH.1 (the oldest goes), and a fresh PATH starts with the header. A file that cannot be opened or
/// written costs the file's lines only; the game and the in-memory log go on.
Log::Sink makeFileSink(const std::string& path, LogFileOptions options = {});

/// "2024-05-01T14:03:22.517+02:00": `when` in local time, to the millisecond, with its offset from UTC.
std::string isoLocalTime(std::chrono::system_clock::time_point when);

} // namespace engine
