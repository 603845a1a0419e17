/*
 * Runs a real inbox over a temporary folder: a test drops files into inbox/, polls, then checks
 * what the handlers received, where each file ended up (done/, rejected/ or still in place) and
 * which error lines were logged. Handlers run on the inbox's own thread, so results come back
 * through a mutex, atomics or a promise. Checks made right after pollNow() count on it returning
 * only when the pass and its handler calls are over. Objects that a handler refers to are declared
 * before the inbox, so that they are destroyed after it.
 */
#include "sdk/messaging/PushInbox.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::PushMessage;
using sdk::PushInbox;
using sdktest::errorsWith;
using sdktest::readFile;
using sdktest::waitUntil;
using sdktest::writeFile;

namespace {

/// Collects what a message handler receives, from the inbox thread.
struct Received {
    // Mutable so that the const copy() can lock it.
    mutable std::mutex mutex;
    std::vector<PushMessage> messages;

    // The returned handler keeps a bare pointer to this object, so the object must outlive each
    // inbox it is given to.
    PushInbox::MessageHandler handler() {
        return [this](const PushMessage& message) {
            std::lock_guard lock(mutex);
            messages.push_back(message);
        };
    }
    // Returns a snapshot, so a test can index the messages without holding the lock while the
    // inbox thread may still add more.
    std::vector<PushMessage> copy() const {
        std::lock_guard lock(mutex);
        return messages;
    }
    std::size_t size() const { return copy().size(); }
};

struct PushInboxFixture : ::testing::Test {
    testsupport::TempDir dir{"sdk"};
    engine::Log log;
    Received received; // outlives every inbox made in a test body

    fs::path inbox() const { return dir.path() / "inbox"; }
    /// Drops a message the way a sender should: written under a dot name, then renamed into place.
    void drop(const std::string& name, std::string_view bytes) const {
        // The inbox folder must already exist: writeFile does not create it and reports nothing,
        // and the rename would then throw. Tests construct the inbox first or create the folder
        // themselves. The rename stays within one folder, so a poll sees either no a.json or a
        // whole one.
        writeFile(inbox() / ("." + name), bytes);
        fs::rename(inbox() / ("." + name), inbox() / name);
    }
};

using Data = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST_F(PushInboxFixture, DeliversGoodMessagesInNameOrderAndMovesThemToDone) {
    PushInbox push(dir.path(), log);
    push.onMessageReceived(received.handler());
    // The keys are out of alphabetical order and one value is empty, so sorting the data or
    // dropping empty values would fail the comparison below.
    const std::string first =
        R"({"from": "news", "data": {"z": "1", "a": "https://a.example", "m": ""}, "opened": true})";
    // Dropped before a.json but expected after it: the name decides, not the order of arrival.
    drop("b.json", R"({"from": "promo"})");
    drop("a.json", first);
    // Without the .json ending a file is left alone: it stays in the inbox and causes no error
    // line.
    drop("notes.txt", "not a message");
    push.pollNow();

    const auto messages = received.copy();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].from, "news");
    EXPECT_EQ(messages[0].data, (Data{{"z", "1"}, {"a", "https://a.example"}, {"m", ""}})); // file order
    EXPECT_TRUE(messages[0].openedFromNotification);
    EXPECT_EQ(messages[1].from, "promo");
    // Only "from" was given, so "data" falls back to empty and "opened" to false.
    EXPECT_TRUE(messages[1].data.empty());
    EXPECT_FALSE(messages[1].openedFromNotification);

    EXPECT_FALSE(fs::exists(inbox() / "a.json"));
    EXPECT_EQ(readFile(inbox() / "done" / "a.json"), first);
    EXPECT_TRUE(fs::exists(inbox() / "done" / "b.json"));
    EXPECT_TRUE(fs::exists(inbox() / "notes.txt"));

    drop("a.json", R"({"from": "news again"})"); // same name as a delivered one: kept beside it
    push.pollNow();
    EXPECT_EQ(received.size(), 3u);
    EXPECT_EQ(readFile(inbox() / "done" / "a.json"), first);
    // The number goes before the extension: with a.json taken, the second file becomes a.1.json
    // and the first keeps its bytes.
    EXPECT_EQ(readFile(inbox() / "done" / "a.1.json"), R"({"from": "news again"})");
    EXPECT_EQ(sdktest::errorCount(log), 0);
}

TEST_F(PushInboxFixture, BadFilesAreReportedAndMovedToRejected) {
    struct Case {
        const char* name;
        // A std::string rather than a literal, because the two oversized inputs are built at run
        // time.
        std::string bytes;
        const char* reason; ///< expected in the error line, beside the file's path
    };
    std::string manyValues = R"({"from": "x", "data": {)";
    // Makes k0 to k64, 65 pairs, one more than the limit of 64. The inner parentheses build a
    // std::string first; without them the line would try to add two character pointers and not
    // compile.
    for (int i = 0; i < 65; ++i) manyValues += (i ? ", " : "") + ("\"k" + std::to_string(i) + "\": \"v\"");
    manyValues += "}}";
    // Each entry breaks one rule. The two limits are kept apart: huge.json has a single value but
    // over 70,000 bytes, while many.json has 65 values in less than 1 KB.
    const Case cases[] = {
        {"not-json.json", "{\"from\": \"x\",", "not JSON"},
        {"no-from.json", R"({"data": {"a": "b"}})", R"(missing "from")"},
        {"from-number.json", R"({"from": 7})", R"("from" must be a string, not number)"},
        {"number-value.json", R"({"from": "x", "data": {"a": "b", "level": 3}})", R"("data"."level" must be a string)"},
        {"data-array.json", R"({"from": "x", "data": ["a"]})", R"("data" must be an object)"},
        {"opened-string.json", R"({"from": "x", "opened": "yes"})", R"("opened" must be true or false)"},
        {"typo.json", R"({"from": "x", "opend": true})", R"(unknown field "opend")"},
        {"repeated.json", R"({"from": "x", "data": {"a": "1", "a": "2"}})", R"(key "a" appears more than once)"},
        {"array.json", "[1, 2]", "must be a JSON object"},
        {"huge.json", R"({"from": "x", "data": {"a": ")" + std::string(70000, 'x') + "\"}}", "larger than 65536 bytes"},
        {"many.json", manyValues, "65 values, more than 64"},
    };
    PushInbox push(dir.path(), log);
    for (const auto& c : cases) drop(c.name, c.bytes);
    // The name sorts after all the bad ones, so its delivery shows that no rejected file ended the
    // pass. Messages wait for a handler, which is why everything can be dropped before
    // subscribing.
    drop("zz-good.json", R"({"from": "after the bad ones"})");
    push.onMessageReceived(received.handler());
    push.pollNow();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Path and reason must stand in the same error line, and only one such line may exist per
        // file.
        EXPECT_EQ(errorsWith(log, {(inbox() / c.name).string(), c.reason}).size(), 1u);
        EXPECT_FALSE(fs::exists(inbox() / c.name));
        EXPECT_EQ(readFile(inbox() / "rejected" / c.name), c.bytes);
    }
    ASSERT_EQ(received.size(), 1u); // only the good one
    EXPECT_EQ(received.copy()[0].from, "after the bad ones");
    // One error per case and none besides, so the good message logged nothing.
    EXPECT_EQ(sdktest::errorCount(log), static_cast<int>(std::size(cases)));
}

TEST_F(PushInboxFixture, MessagesWaitUntilSomeoneListens) {
    PushInbox push(dir.path(), log);
    drop("early.json", R"({"from": "early"})");
    // With no handler subscribed, a poll must leave the file in place rather than use it up.
    push.pollNow();
    EXPECT_TRUE(fs::exists(inbox() / "early.json"));

    push.onMessageReceived(received.handler());
    push.pollNow();
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(PushInboxFixture, UnsubscribeWaitsForARunningHandlerAndStopsDelivery) {
    // The slow handler refers to these from the inbox thread. inside marks the start of the call
    // and finished its end, 30 ms later, so the test can act between the two.
    std::atomic<bool> inside{false}, finished{false};
    std::atomic<int> calls{0};
    PushInbox push(dir.path(), log);
    const auto slow = push.onMessageReceived([&](const PushMessage&) {
        ++calls;
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // long enough to be caught mid-call
        finished = true;
    });
    push.onMessageReceived(received.handler());

    drop("1.json", R"({"from": "x"})");
    // Waits for the background poll instead of calling pollNow(), which would come back only after
    // the handler had finished and leave nothing to interrupt.
    ASSERT_TRUE(waitUntil([&] { return inside.load(); })); // delivered by the inbox's own polling
    push.unsubscribe(slow);
    EXPECT_TRUE(finished); // unsubscribe returned only after the call ended

    drop("2.json", R"({"from": "y"})");
    push.pollNow();
    // The slow handler saw 1.json only, while the other one got both files: unsubscribing removes
    // one handler and leaves the rest.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(PushInboxFixture, ThrowingHandlerIsReportedAndTheInboxGoesOn) {
    PushInbox push(dir.path(), log);
    // Throws for the first message only, so the second shows that delivery carries on after a
    // failure.
    push.onMessageReceived([](const PushMessage& message) {
        if (message.from == "first") throw std::runtime_error("boom");
    });
    push.onMessageReceived(received.handler());

    drop("1.json", R"({"from": "first"})");
    drop("2.json", R"({"from": "second"})");
    push.pollNow();
    EXPECT_TRUE(log.contains("push inbox: handler failed: boom"));
    EXPECT_EQ(received.size(), 2u); // the other handler still got the first message, and the second came
    // A failing handler does not make the message bad: it goes to done/ like any delivered one,
    // not to rejected/.
    EXPECT_TRUE(fs::exists(inbox() / "done" / "1.json"));
}

TEST_F(PushInboxFixture, DependencyCheckReportsConfiguredStatusOnTheInboxThread) {
    for (int status : {0, 2}) {
        SCOPED_TRACE(status);
        // -1 is neither of the configured statuses, so a callback that never ran fails the check
        // below.
        std::atomic<int> reported{-1};
        std::thread::id caller;
        PushInbox push(dir.path(), log, {.dependencyStatus = status});
        push.checkDependencies([&](int s) {
            // Set before the atomic store, so once the test reads the status from reported, it
            // also sees this plain variable's value.
            caller = std::this_thread::get_id();
            reported = s;
        });
        push.pollNow();
        EXPECT_EQ(reported, status);
        // A default thread id would pass this too; the status check above is what proves that the
        // callback ran.
        EXPECT_NE(caller, std::this_thread::get_id());
    }
}

TEST_F(PushInboxFixture, HandlersSubscribedFromTheDependencyCallbackGetTokenAndMessages) {
    std::string token;
    {
        std::mutex mutex;
        PushInbox push(dir.path(), log);
        // As the game's hook does: subscribe from inside the callback, on the inbox thread.
        push.checkDependencies([&](int) {
            // The inner handler refers to the test's own token and mutex, not to anything in the
            // outer callback, so it stays valid after that callback returns.
            push.onTokenReceived([&](const std::string& t) {
                std::lock_guard lock(mutex);
                token = t;
            });
            push.onMessageReceived(received.handler());
        });
        drop("1.json", R"({"from": "x"})");
        auto tokenArrived = [&] {
            std::lock_guard lock(mutex);
            return !token.empty();
        };
        // No pollNow() here: both the token and the message have to arrive through the inbox's own
        // thread, in either order.
        ASSERT_TRUE(waitUntil([&] { return received.size() == 1 && tokenArrived(); }));
    }
    // The inbox was destroyed with the block above, so token is read without the lock.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(readFile(inbox() / ".token"), token + "\n");

    // The same data directory keeps its token; another one gets its own.
    auto tokenOf = [&](const fs::path& dataDir) {
        // Declared before the inbox because the handler sets it from the inbox thread. A promise
        // takes one value, so a second call of the handler would throw.
        std::promise<std::string> got;
        PushInbox push(dataDir, log);
        push.onTokenReceived([&](const std::string& t) { got.set_value(t); });
        // Blocks until the token arrives; the inbox is closed only after the result has been
        // taken.
        return got.get_future().get();
    };
    EXPECT_EQ(tokenOf(dir.path()), token);
    testsupport::TempDir otherDir{"sdk"};
    EXPECT_NE(tokenOf(otherDir.path()), token);
}

TEST_F(PushInboxFixture, AFileTheReaderChokesOnIsRejectedOnceAndTheMessagesAfterItArrive) {
    using namespace std::string_literals;
    PushInbox push(dir.path(), log);
    // 1e400 is beyond the largest double, about 1.8e308, so reading the number fails before the
    // type of "opened" is looked at.
    drop("a-overflow.json", R"({"from": "x", "opened": 1e400})");
    // The s suffix keeps the whole literal. As a plain C string it would end at the NUL and leave
    // {"from": "x"}, a good message.
    drop("b-nul.json", "{\"from\": \"x\"}\0{\"from\": \"y\"}"s);
    drop("c-good.json", R"({"from": "after"})");
    push.onMessageReceived(received.handler());
    push.pollNow();
    // A second pass would log again if a rejected file were still picked up; the counts below must
    // stay at one.
    push.pollNow();

    EXPECT_EQ(errorsWith(log, {"a-overflow.json: rejected: not JSON: number overflow"}).size(), 1u);
    EXPECT_EQ(errorsWith(log, {"b-nul.json: rejected: not JSON: holds a NUL byte"}).size(), 1u);
    EXPECT_TRUE(fs::exists(inbox() / "rejected" / "a-overflow.json"));
    EXPECT_TRUE(fs::exists(inbox() / "rejected" / "b-nul.json"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.copy()[0].from, "after");
    EXPECT_EQ(sdktest::errorCount(log), 2);
}

TEST_F(PushInboxFixture, SymbolicLinksAreNeverFollowedAndStayWhereTheyAre) {
    testsupport::TempDir outside{"sdk"};
    // A well-formed message, so being reached through a link is the only thing that can keep it
    // from being delivered.
    writeFile(outside.path() / "message.json", R"({"from": "outside", "data": {"u": "https://elsewhere"}})");
    // The links have to be in place before the inbox starts, so the test makes the folder itself.
    fs::create_directories(inbox());
    fs::create_symlink(outside.path() / "message.json", inbox() / "link.json");
    fs::create_symlink("/etc/passwd", inbox() / "system.json");
    fs::create_symlink(outside.path() / "nowhere.json", inbox() / "dangling.json");
    drop("good.json", R"({"from": "inside"})");
    {
        PushInbox push(dir.path(), log);
        push.onMessageReceived(received.handler());
        push.pollNow();
        // The links stay in the inbox and are met again here, yet each may be reported only once.
        push.pollNow();
    }
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.copy()[0].from, "inside");
    for (const char* name : {"link.json", "system.json", "dangling.json"}) {
        SCOPED_TRACE(name);
        // is_symlink looks at the link itself, so it also holds for the dangling one, where
        // exists() would be false.
        EXPECT_TRUE(fs::is_symlink(inbox() / name)) << "left where it is";
        EXPECT_EQ(errorsWith(log, {(inbox() / name).string(), "rejected: is a symbolic link"}).size(), 1u);
    }
    EXPECT_TRUE(fs::exists(outside.path() / "message.json"));
    EXPECT_FALSE(sdktest::errorCount(log) > 3) << "nothing of /etc/passwd reached the log";

    // An inbox that is itself a link moves nothing of the folder it points at.
    testsupport::TempDir linked{"sdk"};
    // The target still holds the good message.json; following this link would deliver it and
    // create done/ there.
    fs::create_symlink(outside.path(), linked.path() / "inbox");
    engine::Log otherLog;
    {
        PushInbox push(linked.path(), otherLog);
        push.onMessageReceived(received.handler());
        push.pollNow();
        push.pollNow();
    }
    EXPECT_TRUE(fs::exists(outside.path() / "message.json"));
    EXPECT_FALSE(fs::exists(outside.path() / "done"));
    EXPECT_EQ(errorsWith(otherLog, {"is a symbolic link; messages are read only from a real folder"}).size(), 1u);
    EXPECT_EQ(received.size(), 1u);

    // Nor does a link in place of done/: the message is delivered and stays in the inbox.
    testsupport::TempDir third{"sdk"};
    fs::create_directories(third.path() / "inbox");
    fs::create_symlink(outside.path(), third.path() / "inbox" / "done");
    // Written directly, since drop() works on the fixture's own inbox only.
    writeFile(third.path() / "inbox" / "m.json", R"({"from": "third"})");
    {
        PushInbox push(third.path(), otherLog);
        push.onMessageReceived(received.handler());
        push.pollNow();
        push.pollNow();
    }
    // Up from 1 to 2 after two polls: m.json could not be moved away, but it is not delivered a
    // second time.
    EXPECT_EQ(received.size(), 2u);
    EXPECT_TRUE(fs::exists(third.path() / "inbox" / "m.json"));
    EXPECT_FALSE(fs::exists(outside.path() / "m.json"));
}

TEST_F(PushInboxFixture, TheTokenFileIsReadWithABound) {
    // Each call opens a new inbox on the same folder, and a log of its own keeps the error counts
    // apart.
    auto tokenOf = [&](engine::Log& into) {
        std::promise<std::string> got;
        PushInbox push(dir.path(), into);
        push.onTokenReceived([&](const std::string& t) { got.set_value(t); });
        return got.get_future().get();
    };
    fs::create_directories(inbox());
    // A link to an endless device is not read at all, and stays.
    fs::create_symlink("/dev/zero", inbox() / ".token");
    // A token is still handed out although the file could not be used.
    const std::string fromLink = tokenOf(log);
    EXPECT_EQ(fromLink.size(), 64u);
    EXPECT_TRUE(fs::is_symlink(inbox() / ".token"));
    EXPECT_EQ(errorsWith(log, {".token: is a symbolic link; not read"}).size(), 1u);

    // A regular file far longer than a token is not one, and is replaced.
    fs::remove(inbox() / ".token");
    // 5000 bytes against a bound of 1024. Each 'a' is a valid hex digit, so the length is what
    // gives the file away.
    writeFile(inbox() / ".token", std::string(5000, 'a'));
    engine::Log second;
    const std::string replaced = tokenOf(second);
    EXPECT_EQ(replaced.size(), 64u);
    EXPECT_EQ(readFile(inbox() / ".token"), replaced + "\n");
    EXPECT_EQ(errorsWith(second, {"not a registration token (larger than 1024 bytes"}).size(), 1u);

    // A link left at the temporary's name is not written through.
    testsupport::TempDir outside{"sdk"};
    writeFile(outside.path() / "precious", "keep");
    // With .token gone a new token has to be stored, which brings the temporary name into use.
    fs::remove(inbox() / ".token");
    fs::create_symlink(outside.path() / "precious", inbox() / ".token.tmp");
    engine::Log third;
    EXPECT_EQ(tokenOf(third).size(), 64u);
    EXPECT_EQ(readFile(outside.path() / "precious"), "keep");
}
