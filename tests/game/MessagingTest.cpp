// The push-message hook on the local inbox: events and links for opened notifications, the checks a
// link passes before it opens, what the logs may show of a message, and subscriptions that end.
#include <filesystem>
#include <fstream>

#include "GameTestSupport.h"
#include "game/services/MessagingInitial.h"
#include "sdk/messaging/PushInbox.h"
#include "tests/support/TempDir.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

/// The hook in a world whose messaging service is a local inbox driven pass by pass.
class Messaging : public testing::Test {
protected:
    explicit Messaging(int dependencyStatus = 0)
        : inbox(dir.path(), inboxLog,
                sdk::PushInboxConfig{.pollInterval = std::chrono::hours(1), .dependencyStatus = dependencyStatus}),
          g({.messaging = &inbox}) {}

    void startHook() {
        hook = &g.spawn<game::MessagingInitial>("Messaging");
        g.frames(1);     // first frame: the dependency check is asked for
        inbox.pollNow(); // ... answered on the inbox thread, which subscribes
        inbox.pollNow(); // the token arrives
    }
    /// The text with "{run}" replaced by a tag of this test run: links open once per process, and a
    /// repeated run of the tests must not find its links already opened.
    std::string tagged(std::string text) const {
        for (std::size_t at; (at = text.find("{run}")) != std::string::npos;) text.replace(at, 5, run);
        return text;
    }
    /// Sends one message the way a sender does and lets the inbox and then the game handle it.
    void send(const std::string& name, const std::string& json) {
        { std::ofstream(inbox.inboxDir() / ("." + name)) << tagged(json); }
        fs::rename(inbox.inboxDir() / ("." + name), inbox.inboxDir() / name);
        inbox.pollNow();
        g.frames(1); // links open on the main thread
    }
    bool waiting(const std::string& name) const { return fs::exists(inbox.inboxDir() / name); }

    inline static int s_runs = 0;
    const std::string run = "run" + std::to_string(++s_runs);
    testsupport::TempDir dir{"game"};
    engine::Log inboxLog;
    sdk::PushInbox inbox;
    GameWorld g;
    game::MessagingInitial* hook = nullptr;
};

TEST_F(Messaging, AnOpenedNotificationSendsItsEventsAndOpensEachLink) {
    startHook();
    EXPECT_TRUE(g.logged("Messaging: received a registration token"));
    send("a.json", R"json({"from": "promo", "opened": true, "data": {
        "one": "https://one.example.com/offer?code=SECRET1&{run}",
        "two": "https://two.example.com/{run}",
        "three": "http://three.example.com:8080/{run}"}})json");
    EXPECT_EQ(g.analytics.count("Open_Notification_Opened"), 1);
    EXPECT_EQ(g.analytics.count("Open_Click"), 3);
    EXPECT_EQ(g.platform.opened, (std::vector<std::string>{tagged("https://one.example.com/offer?code=SECRET1&{run}"),
                                                           tagged("https://two.example.com/{run}"),
                                                           tagged("http://three.example.com:8080/{run}")}));
    EXPECT_TRUE(g.logged("Received a new message from: promo"));
    EXPECT_TRUE(g.logged("Received a new message Data Value: key one, link to one.example.com"));
    EXPECT_TRUE(g.logged("Received a new message Data Value: key three, link to three.example.com:8080"));
    for (const auto& line : g.log.lines()) EXPECT_EQ(line.text.find("SECRET1"), std::string::npos) << line.text;
}

TEST_F(Messaging, AMessageNotOpenedByThePlayerOpensNothing) {
    startHook();
    send("b.json", R"json({"from": "news", "data": {"link": "https://news.example.com/{run}"}})json");
    EXPECT_EQ(g.analytics.count("Open_Notification_Received"), 1);
    EXPECT_EQ(g.analytics.count("Open_Click"), 0);
    EXPECT_TRUE(g.platform.opened.empty());
}

TEST_F(Messaging, OnlyWebLinksOpenAndEachValueOnlyOnce) {
    startHook();
    send("c.json", R"json({"from": "x", "opened": true, "data": {
        "script": "javascript:alert(1)", "file": "file:///etc/passwd", "shell": "$(rm -rf ~)",
        "spaced": "https://ok.example.com/a b", "nohost": "https://?q", "good": "https://c.example.com/{run}"}})json");
    send("d.json", R"json({"from": "x", "opened": true, "data": {"again": "https://c.example.com/{run}"}})json");
    EXPECT_EQ(g.platform.opened, (std::vector<std::string>{tagged("https://c.example.com/{run}")}));
    EXPECT_EQ(g.analytics.count("Open_Click"), 7); // every value of an opened message still counts as a click
    EXPECT_TRUE(g.log.containsSubstring("Messaging: not opening script: not an http or https link"));
    EXPECT_TRUE(g.log.containsSubstring("Messaging: not opening nohost: not an http or https link"));
    EXPECT_TRUE(g.log.containsSubstring("Messaging: not opening again: that link was opened before"));
    for (const auto& line : g.log.lines()) EXPECT_EQ(line.text.find("passwd"), std::string::npos) << line.text;
}

TEST_F(Messaging, TheHookEndsItsSubscriptionsWhenDestroyed) {
    startHook();
    g.world->destroy(hook->gameObject());
    g.frames(1);
    send("e.json", R"json({"from": "late", "opened": true, "data": {"link": "https://late.example.com/{run}"}})json");
    EXPECT_TRUE(waiting("e.json")); // nobody listens: the message waits in the folder
    EXPECT_TRUE(g.platform.opened.empty());
    EXPECT_EQ(g.analytics.count("Open_Notification_Opened"), 0);
}

class MessagingUnavailable : public Messaging {
protected:
    MessagingUnavailable() : Messaging(2) {}
};

TEST_F(MessagingUnavailable, ADependencyProblemIsLoggedAndNothingIsSubscribed) {
    startHook();
    EXPECT_TRUE(g.log.containsSubstring("Messaging: could not resolve all dependencies, status 2"));
    send("f.json", R"json({"from": "x", "opened": true, "data": {"link": "https://f.example.com/"}})json");
    EXPECT_TRUE(waiting("f.json"));
    EXPECT_FALSE(g.logged("Messaging: received a registration token"));
}

TEST(MessagingWithoutService, TheHookDoesNothing) {
    GameWorld g;
    g.spawn<game::MessagingInitial>("Messaging");
    g.frames(3);
    EXPECT_EQ(g.errorLines(), 0);
}

} // namespace
} // namespace gametest
