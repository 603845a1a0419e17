#include "sdk/messaging/RegistrationToken.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <sstream>

#include "sdk/messaging/InboxFiles.h"

namespace sdk {

// A token is 64 hex digits; a file far longer than that is not one, and is not read to its end (it might be
// a device that never ends).
constexpr std::size_t kMaxTokenFileBytes = 1024;

static std::string readToken(const ReadResult& read) {
    std::istringstream in(read.text);
    std::string token;
    in >> token; // the first word: tolerates a trailing newline added by hand
    return token;
}

static bool isToken(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

static std::string makeToken() {
    std::random_device entropy;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string token;
    for (int i = 0; i < 64; ++i) token += "0123456789abcdef"[nibble(entropy)];
    return token;
}

std::string loadOrCreateToken(const std::filesystem::path& file, engine::Log& log) {
    if (isLink(file)) {
        log.error("push inbox: " + file.string() +
                  ": is a symbolic link; not read and left where it is; a new token serves this run only");
        return makeToken();
    }
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found) {
        const ReadResult read = readRegularFile(file, kMaxTokenFileBytes);
        std::string token = read.ok ? readToken(read) : std::string();
        if (isToken(token)) return token;
        log.error("push inbox: " + file.string() + ": not a registration token (" +
                  (read.ok ? std::string("not hex digits") : read.problem) + "); replacing it with a new one");
    }
    std::string token = makeToken();
    // Written beside it and renamed, so a crash never leaves a half-written token behind.
    if (!writeReplacing(file, token + "\n"))
        log.error("push inbox: cannot save the registration token to " + file.string() +
                  "; a new one will be made next run");
    return token;
}

} // namespace sdk
