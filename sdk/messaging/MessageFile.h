#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/MessagingService.h"

namespace sdk {

/// Limits on one message file; a file past either is refused whole.
constexpr std::size_t kMaxMessageFileBytes = 64 * 1024;
constexpr std::size_t kMaxMessageDataValues = 64;

struct MessageFileResult {
    std::optional<engine::PushMessage> message;
    std::string problem; ///< why the file was refused, when there is no message
};

/// Reads one inbox file of the form {"from": "...", "data": {"key": "value", ...}, "opened": false}.
/// "from" is required; "data" (string values only, kept in file order) and "opened" may be left out.
/// Unknown fields and repeated keys are refused, so that a typo cannot silently drop a value.
MessageFileResult readMessageFile(const std::filesystem::path& file);

} // namespace sdk
