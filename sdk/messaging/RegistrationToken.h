#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace sdk {

/// The push registration token of one data directory, kept in `file`: read back when the file holds one
/// (hex digits), otherwise made afresh (32 random bytes as 64 hex digits) and saved. A file that holds
/// something else is reported and replaced. A failure to save is reported; the token is still returned.
std::string loadOrCreateToken(const std::filesystem::path& file, engine::Log& log);

} // namespace sdk
