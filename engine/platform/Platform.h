#pragma once
#include <string>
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

/// True for an absolute http or https URL with a host and no control characters or spaces.
bool isWebUrl(const std::string& url);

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
