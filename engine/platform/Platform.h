#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Calls that leave the game: opening a link and quitting. Behind an interface so tests can record them.
class Platform {
public:
    virtual ~Platform() = default;
    /// Opens an external link. Returns false (and opens nothing) when the link is refused or fails.
    virtual bool openUrl(const std::string& url) = 0;
    /// Asks the application to quit at the end of the frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
};

/// The parts of a web link that callers show or check.
struct WebUrl {
    std::string scheme; ///< "http" or "https", lower case
    std::string host;   ///< a name ("play.example.com") or a bracketed IPv6 address ("[::1]")
    std::string port;   ///< digits, or empty when the link names none
};

/// The parts of an absolute http or https link, or none for anything else. A link is the scheme (any
/// case), "://", an optional user part ending in "@", a host (dot-separated labels of letters, digits, "-"
/// and "_", or a bracketed IPv6 address), an optional ":" and port (1 to 5 digits, at most 65535), then
/// nothing or a path, query or fragment starting with "/", "?" or "#"; at most 4096 characters, no spaces
/// or control characters anywhere.
std::optional<WebUrl> parseWebUrl(std::string_view url);
/// True when parseWebUrl accepts url.
bool isWebUrl(std::string_view url);

/// The desktop platform: opens only http and https links, with `xdg-open` run directly (no shell),
/// the URL passed as its single argument.
class DesktopPlatform : public Platform {
public:
    bool openUrl(const std::string& url) override;
    void quit() override { m_quit = true; }
    bool quitRequested() const override { return m_quit; }

private:
    bool m_quit = false;
};

/// A platform that opens nothing and remembers what it was asked, for tests and headless runs.
class RecordingPlatform : public Platform {
public:
    bool openUrl(const std::string& url) override {
        if (!isWebUrl(url)) return false;
        opened.push_back(url);
        return true;
    }
    void quit() override { m_quit = true; }
    bool quitRequested() const override { return m_quit; }

    std::vector<std::string> opened;

private:
    bool m_quit = false;
};

} // namespace engine
