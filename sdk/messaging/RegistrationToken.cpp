#include "sdk/messaging/RegistrationToken.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

namespace sdk {

static std::string readToken(const std::filesystem::path& file) {
    std::ifstream in(file);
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

static bool saveToken(const std::filesystem::path& file, const std::string& token) {
    // Write beside it and rename, so a crash never leaves a half-written token behind.
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << token << '\n';
        out.close();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

std::string loadOrCreateToken(const std::filesystem::path& file, engine::Log& log) {
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (exists) {
        std::string token = readToken(file);
        if (isToken(token)) return token;
        log.error("push inbox: " + file.string() + ": not a registration token; replacing it with a new one");
    }
    std::string token = makeToken();
    if (!saveToken(file, token))
        log.error("push inbox: cannot save the registration token to " + file.string() +
                  "; a new one will be made next run");
    return token;
}

} // namespace sdk
