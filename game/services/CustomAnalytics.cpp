/*
 * Builds event names from level details and passes them to a bound analytics service, echoing them
 * to the debug log. bind supplies the two pointers; the log methods then run their whole body,
 * string building included, inside guarded, which turns an exception into a log line. send and
 * debug each check their own pointer, so either one works without the other.
 */
#include "game/services/CustomAnalytics.h"

#include <atomic>
#include <exception>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"

namespace game {

namespace {
// Bound once at start-up and read from the main thread and the push-message thread.
std::atomic<engine::AnalyticsService*> g_service{nullptr};
std::atomic<engine::Log*> g_log{nullptr};

void debug(const std::string& text) {
    // Loaded once into a local, so the null test and the call use the same pointer even if bind
    // runs on another thread in between.
    if (engine::Log* log = g_log.load()) log->debug(text);
}

void send(const std::string& eventName) {
    if (engine::AnalyticsService* service = g_service.load()) service->logEvent(eventName);
}

/// Runs one operation; whatever it throws ends up as one debug line and goes no further.
template <class F>
void guarded(F&& body) noexcept {
    // The function is noexcept, so an exception leaving it would end the process through
    // std::terminate.
    try {
        body();
    } catch (const std::exception& e) {
        // Building the message or writing it can throw as well, and a handler is not covered by
        // its own try block.
        try {
            debug(std::string("Analytics: Error in Analytics: ") + e.what());
        } catch (...) {}
    } catch (...) {
        try {
            debug("Analytics: Error in Analytics: unknown failure");
        } catch (...) {}
    }
}

std::string join(std::string_view a, std::string_view sep, std::string_view b) {
    std::string out(a);
    out += sep;
    out += b;
    return out;
}
} // namespace

// The pointers are stored, not owned, and the two stores are separate: another thread may briefly
// see the new service with the old log.
void CustomAnalytics::bind(engine::AnalyticsService* service, engine::Log* log) {
    g_service.store(service);
    g_log.store(log);
}

// Spaces are replaced one for one, so the length is kept and two in a row give two underscores.
std::string CustomAnalytics::named(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

void CustomAnalytics::logLevelStarted(std::string_view level, std::string_view levelNo) {
    guarded([&] {
        const std::string tail = join(level, "_", levelNo);
        debug("level  " + std::string(level));
        send("level_started_" + tail);
        debug("Analytics: level_started" + tail);
        debug("Analytics: logLevelStarted:" + join(level, ":", levelNo));
    });
}

void CustomAnalytics::logLevelStarted(std::string_view, std::string_view level, std::string_view levelNo) {
    guarded([&] {
        const std::string tail = join(named(level), "_", levelNo);
        send("level_started_" + tail);
        debug("Analytics: level_started" + tail);
    });
}

// The debug line comes after the send, so when the service throws, the error line appears in its
// place.
void CustomAnalytics::logLevelFailed(std::string_view level, std::string_view levelNo) {
    guarded([&] {
        const std::string tail = join(named(level), "_", levelNo);
        send("level_failed_" + tail);
        debug("Analytics: level_failed_" + tail);
    });
}

// `world` reaches only the log: "City", "Big Jump", "2" sends "level_failed_Big_Jump_2" and logs
// "City:Big_Jump:2".
void CustomAnalytics::logLevelFailed(std::string_view world, std::string_view level, std::string_view levelNo) {
    guarded([&] {
        const std::string namedLevel = named(level);
        const std::string tail = join(namedLevel, "_", levelNo);
        send("level_failed_" + tail);
        debug("Analytics: level_failed_" + tail);
        debug("Analytics: logLevelFailed:" + join(world, ":", namedLevel) + ":" + std::string(levelNo));
    });
}

void CustomAnalytics::logLevelCompleted(std::string_view level, std::string_view levelNo) {
    guarded([&] {
        const std::string tail = join(named(level), "_", levelNo);
        send("level_completed_" + tail);
        debug("Analytics: level_completed_" + tail);
    });
}

// Needs no guard of its own, as the call it forwards to already has one.
void CustomAnalytics::logLevelCompleted(std::string_view, std::string_view level, std::string_view levelNo) {
    logLevelCompleted(level, levelNo);
}

void CustomAnalytics::logDesignEvent(std::string_view eventName) {
    guarded([&] {
        const std::string name = named(eventName);
        send(name);
        debug("Analytics: " + name);
    });
}

void CustomAnalytics::logNotificationOpened(std::string_view level) {
    guarded([&] {
        debug("level  " + std::string(level));
        send("Open_" + std::string(level));
        debug("Analytics: Open_" + std::string(level));
    });
}

} // namespace game
