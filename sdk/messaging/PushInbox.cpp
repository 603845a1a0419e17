/*
 * Watches a folder and hands its message files to subscribers, all on one thread. run() sleeps
 * until the poll interval passes or it is woken, then makes a pass: queued tasks first, then the
 * folder scan. Public calls only change state under m_mutex, queue a task or wait. Handlers run
 * with the mutex released, so they can call back into the inbox. m_running and the pass counters
 * let other threads wait for a handler or a pass to finish.
 */
#include "sdk/messaging/PushInbox.h"

#include <algorithm>
#include <utility>

#include "sdk/messaging/InboxFiles.h"
#include "sdk/messaging/MessageFile.h"
#include "sdk/messaging/RegistrationToken.h"

namespace sdk {

namespace fs = std::filesystem;

PushInbox::PushInbox(const fs::path& dataDir, engine::Log& log, PushInboxConfig config)
    : m_inboxDir(dataDir / "inbox"), m_log(log), m_config(config) {
    std::error_code error;
    fs::create_directories(m_inboxDir, error);
    if (error) m_log.error("push inbox: cannot create " + m_inboxDir.string() + ": " + error.message());
    // Started last, since run() uses the folder, the configuration and the queue at once. It
    // starts even if the folder could not be created; scans then report what they cannot read.
    m_thread = std::thread([this] { run(); });
}

PushInbox::~PushInbox() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a thread between testing its condition and going to sleep
        // cannot miss it. Both conditions are then notified: one for run(), the other for callers
        // waiting in pollNow().
        m_stopping = true;
    }
    m_wake.notify_all();
    m_changed.notify_all();
    m_thread.join();
}

void PushInbox::post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void PushInbox::checkDependencies(DependencyCallback done) {
    if (!done) return;
    post([this, done = std::move(done)] { done(m_config.dependencyStatus); });
}

PushInbox::Subscription PushInbox::onTokenReceived(TokenHandler handler) {
    Subscription subscription = 0;
    {
        std::lock_guard lock(m_mutex);
        subscription = m_nextSubscription++;
        m_tokenHandlers[subscription] = std::make_shared<TokenHandler>(std::move(handler));
    }
    // Queued, not called here, so the handler runs on the inbox thread and this call returns
    // without waiting for it. If the subscription is gone when the task runs, invoke finds no
    // handler and does nothing.
    post([this, subscription] { deliverToken(subscription); });
    return subscription;
}

PushInbox::Subscription PushInbox::onMessageReceived(MessageHandler handler) {
    std::lock_guard lock(m_mutex);
    const Subscription subscription = m_nextSubscription++;
    m_messageHandlers[subscription] = std::make_shared<MessageHandler>(std::move(handler));
    return subscription;
}

void PushInbox::unsubscribe(Subscription subscription) {
    std::unique_lock lock(m_mutex);
    // Both kinds of handler draw their numbers from one counter, so a number is in at most one of
    // the maps and erasing from both is harmless.
    m_tokenHandlers.erase(subscription);
    m_messageHandlers.erase(subscription);
    if (onInboxThread()) return; // another handler is running, so this one is not
    m_changed.wait(lock, [&] { return m_running != subscription; });
}

void PushInbox::pollNow() {
    if (onInboxThread()) return; // the pass in progress would have to wait for itself
    std::unique_lock lock(m_mutex);
    // The number of the pass that will satisfy this call. If pass 4 is under way, this asks for 5;
    // that pass ends with m_passesDone at 4, so run() starts another without sleeping and this
    // call waits for it.
    const std::uint64_t pass = ++m_passesRequested;
    m_wake.notify_one();
    m_changed.wait(lock, [&] { return m_passesDone >= pass || m_stopping; });
}

void PushInbox::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, m_config.pollInterval,
                        [this] { return m_stopping || !m_tasks.empty() || m_passesRequested > m_passesDone; });
        if (m_stopping) return;
        // Takes the whole queue at once. A task posted while these run goes into the fresh queue
        // and triggers the next pass without waiting for the poll interval.
        auto tasks = std::exchange(m_tasks, {});
        const std::uint64_t requested = m_passesRequested; // a pollNow() from now on needs the next pass
        // The mutex is not recursive: a handler that subscribes or unsubscribes would deadlock if
        // it were still held.
        lock.unlock();
        runPass(tasks);
        lock.lock();
        m_passesDone = requested;
        m_changed.notify_all();
    }
}

void PushInbox::runPass(std::deque<std::function<void()>>& tasks) {
    for (auto& task : tasks) {
        // Caught for each task, so one that throws does not cost the tasks after it, and nothing
        // escapes to end the thread.
        try {
            task();
        } catch (const std::exception& failure) { reportHandlerFailure(failure.what()); } catch (...) {
            reportHandlerFailure("unknown exception");
        }
    }
    try {
        scanInbox();
    } catch (const std::exception& failure) { m_log.error(std::string("push inbox: ") + failure.what()); }
}

void PushInbox::reportHandlerFailure(const char* what) {
    m_log.error(std::string("push inbox: handler failed: ") + what);
}

template <class Handler, class Argument>
void PushInbox::invoke(HandlerMap<Handler>& handlers, Subscription subscription, const Argument& argument) {
    // A share of the handler keeps it alive during the call even if it unsubscribes itself, which
    // erases the map's share.
    std::shared_ptr<Handler> handler;
    {
        std::lock_guard lock(m_mutex);
        const auto found = handlers.find(subscription);
        if (found == handlers.end()) return;
        handler = found->second;
        // Set under the same lock as the lookup. An unsubscribe() from another thread therefore
        // either erases the handler before it is found or sees it running and waits.
        m_running = subscription;
    }
    try {
        (*handler)(argument);
    } catch (const std::exception& failure) { reportHandlerFailure(failure.what()); } catch (...) {
        reportHandlerFailure("unknown exception");
    }
    handler.reset(); // an unsubscribed handler's captures die before unsubscribe() returns
    {
        std::lock_guard lock(m_mutex);
        m_running = 0;
    }
    m_changed.notify_all();
}

void PushInbox::deliverToken(Subscription subscription) {
    // Loaded once and then kept, so later subscribers in this run get the same token even if it
    // could not be saved.
    if (m_token.empty()) m_token = loadOrCreateToken(m_inboxDir / ".token", m_log);
    invoke(m_tokenHandlers, subscription, m_token);
}

void PushInbox::deliverMessage(const engine::PushMessage& message) {
    // Numbers are copied because handlers may change the map while they run. One added during
    // delivery does not get this message; one removed before its turn is skipped by invoke.
    std::vector<Subscription> subscriptions;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& entry : m_messageHandlers) subscriptions.push_back(entry.first);
    }
    for (const Subscription subscription : subscriptions) invoke(m_messageHandlers, subscription, message);
}

void PushInbox::scanInbox() {
    {
        std::lock_guard lock(m_mutex);
        if (m_messageHandlers.empty()) return; // messages wait until someone listens
    }
    for (const auto& file : messageFiles()) {
        {
            std::lock_guard lock(m_mutex);
            // Checked again before each file, since the last handler may have unsubscribed during
            // the previous delivery. The remaining files then stay for a later listener.
            if (m_stopping || m_messageHandlers.empty()) return;
        }
        handleFile(file);
    }
}

std::vector<fs::path> PushInbox::messageFiles() {
    std::vector<fs::path> files;
    // A link in place of the folder would have the inbox read and move another folder's files.
    if (isLink(m_inboxDir)) {
        reportOnce(m_inboxDir, "push inbox: " + m_inboxDir.string() +
                                   " is a symbolic link; messages are read only from a real folder, so none are read");
        return files;
    }
    std::error_code error;
    // An error in opening or advancing ends the loop, and the files found up to then are still
    // returned.
    for (fs::directory_iterator it(m_inboxDir, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        std::error_code typeError;
        const bool hidden = path.filename().string().starts_with('.');
        if (hidden || path.extension() != ".json" || m_stuck.contains(path)) continue;
        if (it->is_symlink(typeError))
            reportOnce(path, "push inbox: " + path.string() + ": rejected: is a symbolic link; left where it is");
        else if (it->symlink_status(typeError).type() == fs::file_type::regular) files.push_back(path);
    }
    if (error && !m_folderErrorReported) {
        m_folderErrorReported = true; // polled every few ms: once is enough
        m_log.error("push inbox: cannot read " + m_inboxDir.string() + ": " + error.message());
    }
    // Directory order is unspecified. Names compare as text, so "10.json" is delivered before
    // "9.json"; senders who need an order should pad their numbers.
    std::sort(files.begin(), files.end());
    return files;
}

void PushInbox::reportOnce(const fs::path& path, const std::string& line) {
    if (m_reportedOnce.insert(path).second) m_log.error(line);
}

void PushInbox::handleFile(const fs::path& file) {
    MessageFileResult result;
    try {
        result = readMessageFile(file);
    } catch (const std::exception& failure) { // whatever goes wrong, the file must not block the inbox
        // The message is still empty here, so the file takes the rejection path below.
        result.problem = std::string("could not be read: ") + failure.what();
    }
    if (!result.message) {
        m_log.error("push inbox: " + file.string() + ": rejected: " + result.problem);
        moveInto(file, m_inboxDir / "rejected");
        return;
    }
    // Delivery comes before the move: if the process dies between the two, the file is still in
    // the inbox and is delivered again in the next run.
    deliverMessage(*result.message);
    moveInto(file, m_inboxDir / "done");
}

void PushInbox::moveInto(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    fs::create_directory(folder, error);
    // The result of create_directory is not consulted; what stands at the path now decides,
    // whether it was just made or was there before.
    if (!isRealDirectory(folder)) { // a link there would move the message out of the inbox
        m_stuck.insert(file);
        m_log.error("push inbox: " + file.string() + ": could not be moved to " + folder.string() +
                    ": it is not a folder of the inbox's own; left in place and not read again in this run");
        return;
    }
    fs::path target = folder / file.filename();
    // Never overwrite an earlier message of the same name: "a.json", then "a.1.json", "a.2.json"...
    for (int n = 1; fs::symlink_status(target, error).type() != fs::file_type::not_found; ++n)
        target = folder / (file.stem().string() + "." + std::to_string(n) + file.extension().string());
    fs::rename(file, target, error);
    if (!error) return;
    // Without this the file would be picked up again at the next poll, and a good message
    // delivered over and over.
    m_stuck.insert(file);
    m_log.error("push inbox: " + file.string() + ": could not be moved to " + folder.string() + ": " + error.message() +
                "; left in place and not read again in this run");
}

} // namespace sdk
