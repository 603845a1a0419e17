#pragma once
#include <string>
#include <string_view>

namespace engine {
class AnalyticsService;
class Log;
} // namespace engine

namespace game {

/// The game's only door to the analytics service: turns level moments, panels and notifications into
/// named events (the name alone, no parameters).
///
/// Every operation catches any failure of the service or of its own formatting and writes
/// "Analytics: Error in Analytics: " + the failure's text to the debug log; callers never see an error.
/// Safe to call from any thread once bound (the push-message hook calls it from the service's thread).
/// The "named" form of an argument has every space replaced by "_".
class CustomAnalytics {
public:
    /// Connects the facade to the world's services (game::bindWorld). Either may be null: events are then
    /// dropped, or nothing is logged.
    static void bind(engine::AnalyticsService* service, engine::Log* log);

    /// "level_started_" + level + "_" + levelNo; level is sent as given, spaces and all.
    static void logLevelStarted(std::string_view level, std::string_view levelNo);
    /// "level_started_" + named level + "_" + levelNo; world only names the game world, it is not sent.
    static void logLevelStarted(std::string_view world, std::string_view level, std::string_view levelNo);
    /// "level_failed_" + named level + "_" + levelNo.
    static void logLevelFailed(std::string_view level, std::string_view levelNo);
    static void logLevelFailed(std::string_view world, std::string_view level, std::string_view levelNo);
    /// "level_completed_" + named level + "_" + levelNo.
    static void logLevelCompleted(std::string_view level, std::string_view levelNo);
    static void logLevelCompleted(std::string_view world, std::string_view level, std::string_view levelNo);
    /// The named eventName.
    static void logDesignEvent(std::string_view eventName);
    /// "Open_" + level, sent as given.
    static void logNotificationOpened(std::string_view level);

    /// The argument with every space replaced by "_".
    static std::string named(std::string_view text);
};

} // namespace game
