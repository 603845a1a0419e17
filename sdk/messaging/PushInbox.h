#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MessagingService.h"

namespace sdk {

struct PushInboxConfig {
    /// How often the inbox folder is looked at (ms).
    std::chrono::milliseconds pollInterval{50};
    /// Status that checkDependencies() reports; 0 = available. Tests set others (e.g. 2) to see the refusal.
    int dependencyStatus = 0;
};

/// The push-messaging backend of a local run: a folder, <data dir>/inbox/, where each *.json file is one
/// message (see readMessageFile for the format). Names starting with a dot are ignored: to send a
/// message, write ".name.json" and rename it to "name.json", so that it is never read half-written.
///
/// A thread of the inbox's own runs every callback: the dependency check, token delivery and messages.
/// While at least one message handler is subscribed, files are taken in name order; a good file goes to
/// every message handler and then to inbox/done/; one that cannot be read or is not a good message is
/// reported in the error log once (file and reason) and moved to inbox/rejected/, and the rest go on. Files
/// are never deleted, and wait in the folder while nobody listens. Only regular files inside the folder
/// itself are read or moved: a symbolic link (to a message, to the folder, in place of done/ or rejected/)
/// is reported once and left where it is.
/// Each token handler receives the directory's registration token (kept in inbox/.token) once, soon after
/// it subscribes. A handler that throws is reported and the inbox goes on.
class PushInbox final : public engine::MessagingService {
public:
    PushInbox(const std::filesystem::path& dataDir, engine::Log& log, PushInboxConfig config = {});
    /// Stops and joins the inbox thread; callbacks still queued are dropped. Not from inside a handler.
    ~PushInbox() override;

    PushInbox(const PushInbox&) = delete;
    PushInbox& operator=(const PushInbox&) = delete;

    void checkDependencies(DependencyCallback done) override;
    /// May be called from inside a handler (the game subscribes from its dependency callback).
    Subscription onTokenReceived(TokenHandler handler) override;
    Subscription onMessageReceived(MessageHandler handler) override;
    /// Waits for a running call of that handler to end, unless called on the inbox thread (from another
    /// handler), where none of it can be running.
    void unsubscribe(Subscription subscription) override;

    /// Runs queued callbacks and looks at the folder now, returning when that pass is over, instead of
    /// waiting for the next poll. For tests; does nothing when called from a handler.
    void pollNow();

    const std::filesystem::path& inboxDir() const { return m_inboxDir; }

private:
    template <class Handler>
    using HandlerMap = std::map<Subscription, std::shared_ptr<Handler>>;

    void run();
    void runPass(std::deque<std::function<void()>>& tasks);
    void deliverToken(Subscription subscription);
    void scanInbox();
    std::vector<std::filesystem::path> messageFiles();
    void handleFile(const std::filesystem::path& file);
    void deliverMessage(const engine::PushMessage& message);
    void moveInto(const std::filesystem::path& file, const std::filesystem::path& folder);
    /// Logs line the first time path is found in this state in this run (the folder is polled every few ms).
    void reportOnce(const std::filesystem::path& path, const std::string& line);
    template <class Handler, class Argument>
    void invoke(HandlerMap<Handler>& handlers, Subscription subscription, const Argument& argument);
    void reportHandlerFailure(const char* what);
    void post(std::function<void()> task);
    bool onInboxThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

    const std::filesystem::path m_inboxDir;
    engine::Log& m_log;
    const PushInboxConfig m_config;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;    ///< inbox thread: a task, a pollNow() or stopping
    std::condition_variable m_changed; ///< a handler call or a pass ended
    std::deque<std::function<void()>> m_tasks;
    HandlerMap<TokenHandler> m_tokenHandlers;
    HandlerMap<MessageHandler> m_messageHandlers;
    Subscription m_nextSubscription = 1;
    Subscription m_running = 0; ///< the handler being called on the inbox thread, 0 if none
    std::uint64_t m_passesRequested = 0;
    std::uint64_t m_passesDone = 0;
    bool m_stopping = false;

    // Inbox thread only.
    std::string m_token;                            ///< loaded on first use
    std::set<std::filesystem::path> m_stuck;        ///< handled but could not be moved: not read again this run
    std::set<std::filesystem::path> m_reportedOnce; ///< links already reported
    bool m_folderErrorReported = false;

    std::thread m_thread; // last: starts after every other member is ready
};

} // namespace sdk
