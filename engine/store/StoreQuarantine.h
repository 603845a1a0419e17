#pragma once
#include <ctime>
#include <string>

namespace engine {

/// Where a damaged database at path goes: "<path>.corrupt-YYYYMMDD-HHMMSS" (local time of now), with
/// "-2", "-3", ... appended when that name, or its -wal or -shm, is already taken.
std::string quarantinePath(const std::string& path, std::time_t now);

/// Moves the damaged database at path and its -wal and -shm side files (those that exist) to
/// quarantinePath(path, now), so that a fresh store can start at path and nothing is deleted.
/// Returns the new path of the main file, or an empty string with error set; when a side file cannot be
/// moved the caller must not start a fresh store, or the old journal would be replayed into it.
std::string moveAside(const std::string& path, std::time_t now, std::string& error);

} // namespace engine
