#pragma once
#include <optional>
#include <string_view>
#include <variant>

namespace sdk {

/// When the house ads have a rewarded video ready.
namespace rewarded {
/// A video is always ready.
struct Always {
    bool operator==(const Always&) const = default;
};
/// No video is ever ready (as with no network or no fill).
struct Never {
    bool operator==(const Never&) const = default;
};
/// Ready at first, then again only `seconds` after the start of the last video shown (s).
struct Spaced {
    double seconds = 0;
    bool operator==(const Spaced&) const = default;
};
} // namespace rewarded

using RewardedPolicy = std::variant<rewarded::Always, rewarded::Never, rewarded::Spaced>;

/// Reads the command-line form: "always", "never" or "every:SECONDS" (SECONDS a finite number >= 0,
/// e.g. "every:30" or "every:2.5"). Lower case, no spaces. Anything else gives nullopt.
std::optional<RewardedPolicy> parseRewardedPolicy(std::string_view text);

} // namespace sdk
