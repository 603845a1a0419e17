// Which texts the platform opens as web links: an http or https link with a real host, nothing else.
#include <gtest/gtest.h>
#include <string>

#include "engine/platform/Platform.h"

namespace {

TEST(WebUrl, LinksWithAHostAreTakenApart) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        const char* port;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.stuntfall.game", "https", "play.example.com", ""},
        {"http://example.org", "http", "example.org", ""},
        {"HTTPS://Example.COM/Path", "https", "Example.COM", ""}, // the scheme in any case
        {"http://127.0.0.1:8080/x", "http", "127.0.0.1", "8080"},
        {"https://user:secret@example.com/", "https", "example.com", ""}, // the user part is no host
        {"https://[::1]:443/", "https", "[::1]", "443"},
        {"https://example.com?q=1", "https", "example.com", ""},
        {"https://example.com#top", "https", "example.com", ""},
        {"https://example.com./", "https", "example.com.", ""}, // a rooted name
        {"https://my_host.example.com:65535", "https", "my_host.example.com", "65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto url = engine::parseWebUrl(c.url);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_TRUE(engine::isWebUrl(c.url));
    }
}

TEST(WebUrl, AnythingElseIsRefused) {
    const std::string cases[] = {
        // No host.
        "https://?q", "https://#x", "http://:8080", "https://@/", "https://", "http://", "https:///path",
        "https://user@", "https://[]/",
        // A port that is no port.
        "https://example.com:/", "https://example.com:65536/", "https://example.com:12a/", "https://example.com:123456",
        // A host of other characters, or empty labels.
        "https://ex..ample.com/", "https://.example.com/", "https://exa%6Dple.com/", "https://ex\xC3\xA4mple.com/",
        "https://[::1/", "https://[1.2.3.4]/", "https://example.com\\@evil.example/",
        // Other schemes and forms.
        "ftp://example.com/", "javascript:alert(1)", "file:///etc/passwd", "//example.com/", "https:example.com",
        "example.com", "",
        // Spaces and control characters anywhere, and links past 4096 characters.
        "https://exa mple.com/", "https://example.com/a b", std::string("https://example.com/\x01", 21),
        "https://example.com/\x7f", "https://example.com/" + std::string(4100, 'a')};
    for (const std::string& url : cases) {
        SCOPED_TRACE(url.substr(0, 60));
        EXPECT_FALSE(engine::parseWebUrl(url).has_value());
        EXPECT_FALSE(engine::isWebUrl(url));
    }
    engine::RecordingPlatform platform;
    EXPECT_FALSE(platform.openUrl("https://?q"));
    EXPECT_TRUE(platform.openUrl("https://example.com/"));
    EXPECT_EQ(platform.opened, (std::vector<std::string>{"https://example.com/"}));
}

} // namespace
