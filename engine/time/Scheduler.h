#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Component;
class Log;

/// Delayed calls and timed routines, each owned by a component and keyed by (owner, operation) so that
/// cancelling the pending calls of one operation is exact.
///
/// Semantics:
/// - Delays count game time (scaled); routines can also wait in real time.
/// - A call runs only while its owner's object is active in the hierarchy. A one-shot that falls due while
///   the object is inactive is held and runs on the first frame the object is active again (it is not lost).
///   A repeating call skips the ticks that fall due while inactive.
/// - Each call runs at most once per frame: an interval shorter than a frame runs once per frame. Ticks a
///   repeating call misses that way (or in a long frame) are skipped, never run late, so a scaled call never
///   runs while time stands still.
/// - Calls added while due calls run wait for a later pass, even with a zero delay.
/// - Duplicates are independent: two invokes of one operation run twice; cancel removes every pending one.
/// - A routine stops at its end, when its host is destroyed or its host's object becomes inactive, or on
///   stop(); a routine may stop itself (or be stopped by what it does) while it runs: it ends at its next
///   suspension point.
/// - Everything owned by a component dies with it: World calls forget() when a component is destroyed.
class Scheduler {
public:
    using Fn = std::function<void()>;

    Scheduler(Log& log, const class Time& time) : m_log(log), m_time(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs fn once after delay seconds of game time.
    void invoke(Component& owner, std::string op, double delay, Fn fn);
    /// Runs fn after firstDelay, then every interval seconds of game time (interval <= 0: every frame).
    void invokeRepeating(Component& owner, std::string op, double firstDelay, double interval, Fn fn);
    /// Cancels every pending call of op owned by owner.
    void cancel(const Component& owner, std::string_view op);
    /// Cancels every pending call owned by owner.
    void cancelAll(const Component& owner);
    bool isPending(const Component& owner, std::string_view op) const;

    /// Starts a routine on host and runs it up to its first wait. Returns 0 (and logs) when host's object
    /// is inactive: a routine cannot run there.
    RoutineId start(Component& host, Routine routine);
    void stop(RoutineId id);
    /// Stops every routine hosted by host.
    void stopAll(const Component& host);
    bool isRunning(RoutineId id) const;
    int runningCount(const Component& host) const;

    /// Drops everything owned by a destroyed component.
    void forget(const Component& owner);

    /// Runs what is due by the world's clocks. Called by the world once per frame.
    void runDue();

    std::size_t pendingCount() const { return m_liveCalls; }

private:
    friend struct Wait;
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

    /// A call kept in a slot of m_slots. Slots are reused, so a call is named by its slot and its number,
    /// and a number of 0 marks a free slot. A component's pending calls are linked through their slots,
    /// from Component::m_firstCall, so booking, running and cancelling touch no hash table.
    struct Call {
        std::uint64_t number = 0; ///< taken in booking order: calls due at one time run in this order
        Component* owner = nullptr;
        std::string op;
        Clock clock = Clock::Scaled;
        double due = 0;
        double interval = -1; ///< < 0 for a one-shot
        std::uint64_t minFrame = 0;
        Fn fn;
        RoutineId routine = 0; ///< set for a routine's resume
        std::uint32_t previousOfOwner = kNoSlot, nextOfOwner = kNoSlot;
    };
    struct CallRef {
        std::uint32_t slot = kNoSlot;
        std::uint64_t number = 0; ///< 0: none
        explicit operator bool() const { return number != 0; }
    };
    struct Due {
        double due;
        std::uint64_t number;
        std::uint32_t slot;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : number > o.number; }
    };
    using Heap = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;
    struct RoutineState {
        Routine::Handle handle;
        Component* host;
        CallRef pendingCall;
        bool stopRequested = false;
        int running = 0; ///< > 0 while its body is on the stack
    };

    /// What a new call is, but for its name and function.
    struct Booking {
        Component* owner;
        Clock clock;
        double due;
        double interval;
        RoutineId routine;
    };
    CallRef addCall(const Booking& booking, std::string&& op, Fn&& fn);
    /// The call still pending under ref, or null.
    Call* find(CallRef ref);
    void link(std::uint32_t slot);
    void unlink(std::uint32_t slot);
    void scheduleResume(RoutineId id, double seconds, Clock clock);
    void collectDue(Heap& heap, double now, std::uint64_t frame, std::vector<CallRef>& out);
    void runCall(CallRef ref);
    double now(Clock clock) const;
    void push(CallRef ref, const Call& call);
    void resume(RoutineId id);
    void finishRoutine(RoutineId id);
    void removeCall(CallRef ref);
    bool ownerActive(const Component& owner) const;

    Log& m_log;
    const Time& m_time;
    std::uint64_t m_nextId = 1;
    std::vector<Call> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::size_t m_liveCalls = 0;
    Heap m_scaled, m_real;
    std::vector<CallRef> m_held; ///< one-shots that fell due while their owner was inactive
    std::vector<CallRef> m_due;  ///< runDue's list, kept for its capacity
    std::vector<Due> m_tooEarly; ///< collectDue's, likewise
    std::unordered_map<RoutineId, RoutineState> m_routines;
    std::unordered_map<const Component*, std::vector<RoutineId>> m_routinesByHost;
};

} // namespace engine
