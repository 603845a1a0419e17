#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;
class Component;

enum class Clock { Scaled, Realtime };

/// A timed routine: a C++20 coroutine that a component starts and that waits between its steps.
///
///     Routine Onload() {
///         co_await waitSeconds(0.001);
///         world().loadScene("VelPlayMenu");
///     }
///     ...
///     startRoutine(Onload());
///
/// It runs synchronously up to its first wait. It stops at its end, when its host component is destroyed,
/// when the host's object leaves the active hierarchy, or on request (Scheduler::stop).
class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

/// Awaitable wait. A wait of any length resumes no earlier than the next frame.
struct Wait {
    double seconds;
    Clock clock;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of game time (stretched by slow motion, frozen at time scale 0).
inline Wait waitSeconds(double seconds) { return {seconds, Clock::Scaled}; }
/// Waits this many seconds of real time: finishes even while play is slowed or paused.
inline Wait waitRealtime(double seconds) { return {seconds, Clock::Realtime}; }
/// Resumes on the next frame.
inline Wait nextFrame() { return {0, Clock::Scaled}; }

/// Identifies a running routine; 0 is none.
using RoutineId = std::uint64_t;

} // namespace engine
