#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PushMessage {
    std::string from;
    /// Data values in the order the message lists them.
    std::vector<std::pair<std::string, std::string>> data;
    /// True when the player opened the message from a notification.
    bool openedFromNotification = false;
};

/// A push-messaging backend. Its callbacks run on a thread of the service's own, never the main thread:
/// handlers must not touch game state.
class MessagingService {
public:
    using DependencyCallback = std::function<void(int status)>; ///< status 0 = available
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    using Subscription = int;

    virtual ~MessagingService() = default;
    /// Starts the check and returns at once; the callback runs later on the service's thread.
    virtual void checkDependencies(DependencyCallback done) = 0;
    virtual Subscription onTokenReceived(TokenHandler handler) = 0;
    virtual Subscription onMessageReceived(MessageHandler handler) = 0;
    /// After this returns the handler is not running and will not be called again.
    /// Must not be called from inside that same handler.
    virtual void unsubscribe(Subscription subscription) = 0;
};

} // namespace engine
