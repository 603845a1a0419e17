/*
 * Turns links in push messages into opened pages, in two halves that run on different threads. The
 * service's thread runs the Hook's handlers, which log, send analytics events and queue accepted
 * links; the main thread empties that queue in onUpdate and opens the links. The Hook is shared
 * through a shared_ptr, and its mutex guards the queue, the subscriptions and the closed flag. A
 * separate process-wide set, with its own mutex, remembers which links were already queued.
 */
#include "game/services/MessagingInitial.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MessagingService.h"
#include "game/services/CustomAnalytics.h"

namespace game {

void MessagingInitial::reflect(engine::TypeBuilder<MessagingInitial>&) {}

namespace {
constexpr std::size_t kMaxLoggedChars = 64;

/// Text from a message made safe for one log line: control characters replaced, length capped.
std::string printable(const std::string& text) {
    std::string out;
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative, pass
    // the test below 0x20 and turn into question marks. A text of 70 bytes comes out as 64 plus
    // three dots.
    for (unsigned char c : text.substr(0, kMaxLoggedChars)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    if (text.size() > kMaxLoggedChars) out += "...";
    return out;
}

/// The host (and port) of a web link, for the logs: never a user name or password in front of it, nor the path.
std::string urlHost(const engine::WebUrl& url) {
    return printable(url.port.empty() ? url.host : url.host + ":" + url.port);
}

std::string urlHost(const std::string& link) {
    const std::optional<engine::WebUrl> url = engine::parseWebUrl(link);
    return url ? urlHost(*url) : "(not a web link)";
}

std::string describeValue(const std::string& key, const std::string& value) {
    std::string text = "key " + printable(key);
    const std::optional<engine::WebUrl> url = engine::parseWebUrl(value);
    return url ? text + ", link to " + urlHost(*url) : text + ", not a web link";
}
/// Links already handed over in this run: a value is opened at most once, however often it comes.
std::mutex g_seenMutex;
// Static rather than part of Hook, so the record outlasts a component that is destroyed and
// created again.
std::set<std::string> g_seenLinks;

bool firstTimeSeen(const std::string& link) {
    std::lock_guard lock(g_seenMutex);
    // The insert is test and record in one step under the lock, so two threads with the same link
    // cannot both get true. The comparison is of the exact text.
    return g_seenLinks.insert(link).second;
}
} // namespace

struct MessagingInitial::Hook {
    // Held by reference, so the service and the log must outlive each handler that still holds
    // this Hook.
    engine::MessagingService& service;
    engine::Log& log;

    std::mutex mutex;
    bool closed = false; ///< the component is gone: subscribe nothing more
    std::vector<engine::MessagingService::Subscription> subscriptions;
    std::vector<std::string> links; ///< handed to the main thread

    Hook(engine::MessagingService& s, engine::Log& l) : service(s), log(l) {}

    // --- on the service's thread -------------------------------------------------------------------
    void onDependencies(const std::shared_ptr<Hook>& self, int status) {
        if (status != 0) {
            log.error("Messaging: could not resolve all dependencies, status " + std::to_string(status));
            return;
        }
        {
            std::lock_guard lock(mutex);
            // The check may answer after the component was destroyed. Testing closed and storing
            // both subscriptions under one lock means close() either finds both of them or
            // prevents them.
            if (closed) return;
            // Capturing self keeps the Hook alive for as long as the service keeps the handler.
            subscriptions.push_back(service.onTokenReceived([self](const std::string&) { self->onToken(); }));
            subscriptions.push_back(
                service.onMessageReceived([self](const engine::PushMessage& m) { self->onMessage(m); }));
        }
        log.error("Messaging: ready, listening for push messages");
    }

    void onToken() { log.error("Messaging: received a registration token"); }

    void onMessage(const engine::PushMessage& message) {
        log.error("Received a new message from: " + printable(message.from));
        const bool opened = message.openedFromNotification;
        // Caught separately, so a failed analytics event does not stop the links below from being
        // handled.
        try {
            CustomAnalytics::logNotificationOpened(opened ? "Notification_Opened" : "Notification_Received");
        } catch (...) { log.error("Messaging: the notification event could not be sent"); }
        try {
            for (const auto& [key, value] : message.data) {
                log.error("Received a new message Data Value: " + describeValue(key, value));
                // A message that merely arrived has its values logged, but sends no click event
                // and queues no link.
                if (!opened) continue;
                CustomAnalytics::logNotificationOpened("Click");
                handOver(key, value);
            }
        } catch (...) { log.error("OnMessageReceived Failed"); }
    }

    void handOver(const std::string& key, const std::string& value) {
        if (!engine::isWebUrl(value)) {
            log.error("Messaging: not opening " + printable(key) + ": not an http or https link");
            return;
        }
        // The link counts as seen once it gets here, before it is opened, so one that the platform
        // refuses is not tried again in this run.
        if (!firstTimeSeen(value)) {
            log.error("Messaging: not opening " + printable(key) + ": that link was opened before");
            return;
        }
        std::lock_guard lock(mutex);
        links.push_back(value);
    }

    // --- on the main thread --------------------------------------------------------------------------
    std::vector<std::string> takeLinks() {
        std::lock_guard lock(mutex);
        // Swapping the list out keeps the lock short: the links are opened after it is released,
        // without holding up a handler.
        return std::exchange(links, {});
    }

    /// Ends every subscription; afterwards no handler of this hook runs.
    void close() {
        std::vector<engine::MessagingService::Subscription> ended;
        {
            std::lock_guard lock(mutex);
            closed = true;
            ended.swap(subscriptions);
        }
        // Outside the lock: unsubscribe waits for a running handler, which may want the lock.
        for (auto subscription : ended) service.unsubscribe(subscription);
    }
};

void MessagingInitial::onStart() {
    engine::MessagingService* service = world().services().messaging;
    if (!service) {
        world().log().debug("Messaging: no messaging service; push messages are off");
        return;
    }
    m_hook = std::make_shared<Hook>(*service, world().log());
    // The callback owns a copy of the pointer, so it can run after this component is gone.
    service->checkDependencies([hook = m_hook](int status) { hook->onDependencies(hook, status); });
}

void MessagingInitial::onUpdate() {
    if (m_hook) openHandedLinks();
}

void MessagingInitial::onDestroy() {
    if (!m_hook) return;
    // Closing comes first: once no handler can add a link, the last pass below takes everything
    // still queued.
    m_hook->close();
    openHandedLinks();
}

void MessagingInitial::openHandedLinks() {
    for (const std::string& link : m_hook->takeLinks())
        if (!world().services().platform.openUrl(link))
            world().log().error("Messaging: the platform refused the link to " + urlHost(link));
}

} // namespace game
