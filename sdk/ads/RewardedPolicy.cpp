#include "sdk/ads/RewardedPolicy.h"

#include <charconv>

namespace sdk {

static std::optional<double> parseSeconds(std::string_view text) {
    // A leading digit also rules out "-0", "inf" and "nan", which from_chars would accept.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    double seconds = 0;
    const char* end = text.data() + text.size();
    // from_chars reports out-of-range values ("1e999" is not even fixed format) instead of clamping.
    const auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return seconds;
}

std::optional<RewardedPolicy> parseRewardedPolicy(std::string_view text) {
    if (text == "always") return rewarded::Always{};
    if (text == "never") return rewarded::Never{};
    constexpr std::string_view prefix = "every:";
    if (!text.starts_with(prefix)) return std::nullopt;
    const auto seconds = parseSeconds(text.substr(prefix.size()));
    if (!seconds) return std::nullopt;
    return rewarded::Spaced{*seconds};
}

} // namespace sdk
