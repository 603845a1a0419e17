#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The first tick of a repeating call after now, on its grid of intervals. Ticks already past are skipped, not
// run late: a call with an interval shorter than a frame would otherwise fall ever further behind and keep
// firing once per frame even while scaled time stands still. An interval of 0 means every frame.
double nextTick(double due, double interval, double now) {
    if (interval <= 0) return now;
    double next = due + interval;
    if (next <= now) next += (std::floor((now - next) / interval) + 1) * interval;
    return next;
}

void eraseValue(std::vector<std::uint64_t>& v, std::uint64_t x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}
} // namespace

Scheduler::~Scheduler() {
    for (auto& [id, state] : m_routines) state.handle.destroy();
}

double Scheduler::now(Clock clock) const { return clock == Clock::Scaled ? m_time.time() : m_time.unscaledTime(); }

bool Scheduler::ownerActive(const Component& owner) const { return owner.gameObject().activeInHierarchy(); }

void Scheduler::push(std::uint64_t id, const Call& call) {
    (call.clock == Clock::Scaled ? m_scaled : m_real).push({call.due, id});
}

std::uint64_t Scheduler::addCall(Call call) {
    const std::uint64_t id = m_nextId++;
    m_byOwner[call.owner].push_back(id);
    push(id, call);
    m_calls.emplace(id, std::move(call));
    return id;
}

void Scheduler::invoke(Component& owner, std::string op, double delay, Fn fn) {
    addCall({&owner, std::move(op), Clock::Scaled, m_time.time() + std::max(0.0, delay), -1, m_time.frameCount() + 1,
             std::move(fn)});
}

void Scheduler::invokeRepeating(Component& owner, std::string op, double firstDelay, double interval, Fn fn) {
    addCall({&owner, std::move(op), Clock::Scaled, m_time.time() + std::max(0.0, firstDelay), std::max(0.0, interval),
             m_time.frameCount() + 1, std::move(fn)});
}

void Scheduler::removeCall(std::uint64_t id) {
    auto it = m_calls.find(id);
    if (it == m_calls.end()) return;
    auto owner = m_byOwner.find(it->second.owner);
    if (owner != m_byOwner.end()) {
        eraseValue(owner->second, id);
        if (owner->second.empty()) m_byOwner.erase(owner);
    }
    m_calls.erase(it);
}

void Scheduler::cancel(const Component& owner, std::string_view op) {
    auto it = m_byOwner.find(&owner);
    if (it == m_byOwner.end()) return;
    std::vector<std::uint64_t> doomed;
    for (auto id : it->second) {
        const Call& c = m_calls.at(id);
        if (c.routine == 0 && c.op == op) doomed.push_back(id);
    }
    for (auto id : doomed) removeCall(id);
}

void Scheduler::cancelAll(const Component& owner) {
    auto it = m_byOwner.find(&owner);
    if (it == m_byOwner.end()) return;
    std::vector<std::uint64_t> doomed;
    for (auto id : it->second)
        if (m_calls.at(id).routine == 0) doomed.push_back(id);
    for (auto id : doomed) removeCall(id);
}

bool Scheduler::isPending(const Component& owner, std::string_view op) const {
    auto it = m_byOwner.find(&owner);
    if (it == m_byOwner.end()) return false;
    for (auto id : it->second) {
        const Call& c = m_calls.at(id);
        if (c.routine == 0 && c.op == op) return true;
    }
    return false;
}

RoutineId Scheduler::start(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!ownerActive(host)) {
        h.destroy();
        m_log.error("Routine not started: " + host.describe() + " is inactive");
        return 0;
    }
    const RoutineId id = m_nextId++;
    h.promise().scheduler = this;
    h.promise().id = id;
    m_routines.emplace(id, RoutineState{h, &host});
    m_routinesByHost[&host].push_back(id);
    resume(id);
    return id;
}

void Scheduler::scheduleResume(RoutineId id, double seconds, Clock clock) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    it->second.pendingCall =
        addCall({it->second.host, {}, clock, now(clock) + std::max(0.0, seconds), -1, m_time.frameCount() + 1, {}, id});
}

void Scheduler::resume(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    it->second.pendingCall = 0;
    Routine::Handle h = it->second.handle;
    Component* host = it->second.host;
    ++it->second.running;
    h.resume();
    it = m_routines.find(id); // the body may have started other routines
    --it->second.running;
    if (auto failure = h.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            m_log.error("Routine of " + host->describe() + " failed: " + e.what());
        } catch (...) { m_log.error("Routine of " + host->describe() + " failed"); }
        finishRoutine(id);
    } else if (h.done() || it->second.stopRequested) {
        finishRoutine(id);
    }
}

void Scheduler::finishRoutine(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    if (it->second.pendingCall) removeCall(it->second.pendingCall);
    auto byHost = m_routinesByHost.find(it->second.host);
    if (byHost != m_routinesByHost.end()) {
        eraseValue(byHost->second, id);
        if (byHost->second.empty()) m_routinesByHost.erase(byHost);
    }
    Routine::Handle h = it->second.handle;
    m_routines.erase(it);
    h.destroy();
}

void Scheduler::stop(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    if (it->second.running > 0) {
        // Its body is on the stack: destroying the frame now would pull it from under itself.
        it->second.stopRequested = true;
        if (it->second.pendingCall) removeCall(std::exchange(it->second.pendingCall, 0));
        return;
    }
    finishRoutine(id);
}

void Scheduler::stopAll(const Component& host) {
    auto it = m_routinesByHost.find(&host);
    if (it == m_routinesByHost.end()) return;
    const std::vector<RoutineId> ids = it->second;
    for (auto id : ids) stop(id);
}

bool Scheduler::isRunning(RoutineId id) const {
    auto it = m_routines.find(id);
    return it != m_routines.end() && !it->second.stopRequested;
}

int Scheduler::runningCount(const Component& host) const {
    auto it = m_routinesByHost.find(&host);
    if (it == m_routinesByHost.end()) return 0;
    int n = 0;
    for (auto id : it->second)
        if (isRunning(id)) ++n;
    return n;
}

void Scheduler::forget(const Component& owner) {
    stopAll(owner);
    auto it = m_byOwner.find(&owner);
    if (it == m_byOwner.end()) return;
    const std::vector<std::uint64_t> ids = it->second;
    for (auto id : ids) removeCall(id);
}

void Scheduler::collectDue(Heap& heap, double now, std::uint64_t frame, std::vector<std::uint64_t>& out) {
    std::vector<Due> tooEarly;
    while (!heap.empty() && heap.top().due <= now) {
        const Due d = heap.top();
        heap.pop();
        auto it = m_calls.find(d.id);
        if (it == m_calls.end() || it->second.due != d.due) continue; // cancelled or rescheduled
        if (it->second.minFrame > frame) tooEarly.push_back(d);
        else out.push_back(d.id);
    }
    for (auto& d : tooEarly) heap.push(d);
}

void Scheduler::runDue() {
    const std::uint64_t frame = m_time.frameCount();
    std::vector<std::uint64_t> due;
    for (std::size_t i = 0; i < m_held.size();) {
        auto it = m_calls.find(m_held[i]);
        if (it == m_calls.end() || ownerActive(*it->second.owner)) {
            if (it != m_calls.end()) due.push_back(m_held[i]);
            m_held[i] = m_held.back();
            m_held.pop_back();
        } else {
            ++i;
        }
    }
    collectDue(m_scaled, m_time.time(), frame, due);
    collectDue(m_real, m_time.unscaledTime(), frame, due);
    for (auto id : due) runCall(id);
}

void Scheduler::runCall(std::uint64_t id) {
    auto it = m_calls.find(id);
    if (it == m_calls.end()) return; // cancelled by a call that ran before it in this pass
    Call& call = it->second;
    const double nowHere = now(call.clock);
    if (call.routine) {
        const RoutineId routine = call.routine;
        removeCall(id);
        resume(routine);
        return;
    }
    if (!ownerActive(*call.owner)) {
        if (call.interval < 0) {
            m_held.push_back(id);
        } else {
            call.due = nextTick(call.due, call.interval, nowHere);
            push(id, call);
        }
        return;
    }
    Component* owner = call.owner;
    const std::string op = call.op;
    Fn fn = std::move(call.fn);
    if (call.interval < 0) {
        removeCall(id);
    } else {
        call.due = nextTick(call.due, call.interval, nowHere);
        call.minFrame = m_time.frameCount() + 1;
        push(id, call);
    }
    try {
        fn();
    } catch (const std::exception& e) {
        m_log.error("Delayed call " + op + " of " + owner->describe() + " failed: " + e.what());
    }
    if (auto again = m_calls.find(id); again != m_calls.end() && !again->second.fn) again->second.fn = std::move(fn);
}

void Wait::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->scheduleResume(h.promise().id, seconds, clock);
}

} // namespace engine
