#pragma once
// How the push inbox touches its folder: only regular files inside the folder itself, never what a symbolic
// link points at, never more bytes than it asked for.
#include <cstddef>
#include <filesystem>
#include <string>

namespace sdk {

struct ReadResult {
    bool ok = false;
    std::string text;    ///< the file's bytes, when ok
    std::string problem; ///< why it was not read: "is a symbolic link", "larger than N bytes", ...
    bool tooLarge = false;
};

/// Reads file when it is a regular file (not a link to one, not a FIFO or device) of at most maxBytes.
/// The checks are made on the opened file, so a file swapped for a link in between is refused too.
ReadResult readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

/// Whether path is a directory itself, not a symbolic link to one.
bool isRealDirectory(const std::filesystem::path& path);

/// Whether path is a symbolic link (even a dangling one).
bool isLink(const std::filesystem::path& path);

/// Writes text to file by way of "<file>.tmp" and a rename, so a crash never leaves half a file. The
/// temporary is created afresh: a link left at its name is removed, never written through. False when it
/// fails.
bool writeReplacing(const std::filesystem::path& file, const std::string& text);

} // namespace sdk
