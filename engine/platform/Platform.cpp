/*
 * Checks that a text is a web address and hands it to the desktop's opener. parseWebUrl takes the
 * text apart from left to right into scheme, user part, host and port, and gives up at the first
 * piece that breaks a rule. openUrl starts a program only for text that passes, and does not wait
 * for it to finish.
 */
#include "engine/platform/Platform.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 4096;

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool isAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

/// Letters, digits, "-" and "_" in labels split by single dots; one trailing dot (a rooted name) is allowed.
bool isHostName(std::string_view host) {
    if (host.empty() || host.front() == '.') return false;
    // Starting from a dot treats the beginning like the start of a label. "a..b" is refused at its
    // second dot, while "a.b." passes with its single trailing one.
    char previous = '.';
    for (char c : host) {
        if (c == '.' && previous == '.') return false;
        if (c != '.' && c != '-' && c != '_' && !isAsciiAlnum(c)) return false;
        previous = c;
    }
    return true;
}

/// "[" hex digits, ":" and "." (an embedded IPv4 tail) "]", with at least one ":".
bool isIpv6Literal(std::string_view host) {
    // The shortest form accepted is "[::]", four characters. Only the character set and the colon
    // are checked, not the number or length of the groups.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    const std::string_view inside = host.substr(1, host.size() - 2);
    if (inside.find(':') == std::string_view::npos) return false;
    for (char c : inside)
        if (c != ':' && c != '.' && !std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

/// The characters a user part may hold: unreserved, percent escapes, sub-delimiters and ":".
bool isUserPart(std::string_view user) {
    for (char c : user)
        if (!isAsciiAlnum(c) && std::string_view("-._~%!$&'()*+,;=:").find(c) == std::string_view::npos) return false;
    return true;
}

bool isPort(std::string_view port) {
    // Five digits at most keep the sum at 99999 or less, so it cannot overflow before the
    // comparison with 65535.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<WebUrl> parseWebUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return std::nullopt;
    // Refuses spaces, control characters and DEL anywhere in the text. Reading bytes as unsigned
    // keeps those of UTF-8 letters from counting as negative and being refused here.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    WebUrl out;
    // Schemes are compared in lower case, so "HTTPS" is accepted and stored as "https"; the host
    // keeps its case.
    out.scheme = lowerCase(url.substr(0, colon));
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    const std::size_t start = colon + 3;
    // The authority ends at the first "/", "?" or "#", or at the end of the text when there is
    // none, since substr cuts an oversized count short.
    std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    // Splits at the last "@". An earlier one falls into the user part, where isUserPart refuses
    // it. The user part is checked but not returned.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        if (!isUserPart(authority.substr(0, at))) return std::nullopt;
        authority.remove_prefix(at + 1);
    }
    // A port follows the last ":" that is not inside an IPv6 literal's brackets.
    const std::size_t close = authority.rfind(']');
    const std::size_t portColon = authority.rfind(':');
    std::string_view host = authority;
    // In "[::]:80" the last colon comes after the bracket, so the port is 80. In "[::]" it comes
    // before, so there is no port and out.port stays empty. A bare "host:" is refused for its
    // empty port.
    if (portColon != std::string_view::npos && (close == std::string_view::npos || portColon > close)) {
        out.port = std::string(authority.substr(portColon + 1));
        if (!isPort(out.port)) return std::nullopt;
        host = authority.substr(0, portColon);
    }
    if (!isHostName(host) && !isIpv6Literal(host)) return std::nullopt;
    out.host = std::string(host);
    return out;
}

bool isWebUrl(std::string_view url) { return parseWebUrl(url).has_value(); }

bool DesktopPlatform::openUrl(const std::string& url) {
    if (!isWebUrl(url)) return false;
    char program[] = "xdg-open";
    // argv needs writable characters, hence this copy and the program array. The address is passed
    // as one argument with no shell in between, and it begins with "http", so it cannot be read as
    // an option.
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // True from here on means the opener was started, not that a page was shown; its exit status
    // is dropped.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the opener when it ends, without making the game wait for the desktop.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace engine
