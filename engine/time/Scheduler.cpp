/*
 * Keeps delayed calls and coroutine waits in reusable slots and runs those that have come due.
 * addCall fills a slot, links it into its owner's list and pushes a heap entry for its clock;
 * runDue gathers the due entries, and runCall runs a function or resumes a routine, whose next
 * Wait comes back through scheduleResume to addCall. Removing a call leaves its heap entry behind,
 * so a stored CallRef has to go through find before use. Code that runs may book calls and so move
 * m_slots, so no Call reference may be kept across it.
 */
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
    // With due 1.0, interval 0.5 and now 2.2, next starts at 1.5 and moves on by two intervals to
    // 2.5. The + 1 keeps the result past now even when now falls exactly on a tick.
    if (next <= now) next += (std::floor((now - next) / interval) + 1) * interval;
    return next;
}

void eraseValue(std::vector<RoutineId>& v, RoutineId x) {
    // Fills the gap with the last element instead of shifting the rest, so the order is not kept.
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}
} // namespace

Scheduler::~Scheduler() {
    // start took these frames over from their Routine objects, so those still suspended have to be
    // destroyed here.
    for (auto& [id, state] : m_routines) state.handle.destroy();
}

double Scheduler::now(Clock clock) const { return clock == Clock::Scaled ? m_time.time() : m_time.unscaledTime(); }

bool Scheduler::ownerActive(const Component& owner) const { return owner.gameObject().activeInHierarchy(); }

void Scheduler::push(CallRef ref, const Call& call) {
    (call.clock == Clock::Scaled ? m_scaled : m_real).push({call.due, ref.number, ref.slot});
}

Scheduler::CallRef Scheduler::addCall(const Booking& b, std::string&& op, Fn&& fn) {
    std::uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    // Filled in place: a call is booked for every delayed call that runs, so no temporary Call is moved about.
    Call& c = m_slots[slot];
    // Numbers are not reused, so a CallRef or heap entry left over from the slot's earlier call
    // cannot match the new one. Routine ids come from the same counter.
    c.number = m_nextId++;
    c.owner = b.owner;
    c.op = std::move(op);
    c.clock = b.clock;
    c.due = b.due;
    c.interval = b.interval;
    // Holds the call back until a later frame even when it is already due: one booked in frame 7
    // with no delay has minFrame 8, and collectDue passes over it in frame 7.
    c.minFrame = m_time.frameCount() + 1;
    c.fn = std::move(fn);
    c.routine = b.routine;
    link(slot);
    ++m_liveCalls;
    const CallRef ref{slot, c.number};
    push(ref, c);
    return ref;
}

Scheduler::Call* Scheduler::find(CallRef ref) {
    if (!ref || ref.slot >= m_slots.size()) return nullptr;
    Call& c = m_slots[ref.slot];
    return c.number == ref.number ? &c : nullptr;
}

void Scheduler::link(std::uint32_t slot) {
    Call& c = m_slots[slot];
    c.previousOfOwner = kNoSlot;
    // New calls go in at the head, so an owner's list runs from the newest call to the oldest.
    c.nextOfOwner = c.owner->m_firstCall;
    if (c.nextOfOwner != kNoSlot) m_slots[c.nextOfOwner].previousOfOwner = slot;
    c.owner->m_firstCall = slot;
}

void Scheduler::unlink(std::uint32_t slot) {
    Call& c = m_slots[slot];
    if (c.previousOfOwner != kNoSlot) m_slots[c.previousOfOwner].nextOfOwner = c.nextOfOwner;
    else c.owner->m_firstCall = c.nextOfOwner;
    if (c.nextOfOwner != kNoSlot) m_slots[c.nextOfOwner].previousOfOwner = c.previousOfOwner;
}

void Scheduler::invoke(Component& owner, std::string op, double delay, Fn fn) {
    // The interval of -1 marks a one-shot. A negative delay counts as zero.
    addCall({&owner, Clock::Scaled, m_time.time() + std::max(0.0, delay), -1, 0}, std::move(op), std::move(fn));
}

void Scheduler::invokeRepeating(Component& owner, std::string op, double firstDelay, double interval, Fn fn) {
    // The interval is raised to at least 0, because a negative one would turn the call into a
    // one-shot.
    addCall({&owner, Clock::Scaled, m_time.time() + std::max(0.0, firstDelay), std::max(0.0, interval), 0},
            std::move(op), std::move(fn));
}

void Scheduler::removeCall(CallRef ref) {
    Call* c = find(ref);
    if (!c) return;
    // Has to come before the owner is cleared, since unlink may need to move the owner's
    // m_firstCall. The entry in the heap or in m_held stays and is dropped when find no longer
    // matches it.
    unlink(ref.slot);
    c->number = 0;
    c->owner = nullptr;
    c->op.clear();
    c->fn = nullptr;
    c->routine = 0;
    m_freeSlots.push_back(ref.slot);
    --m_liveCalls;
}

void Scheduler::cancel(const Component& owner, std::string_view op) {
    for (std::uint32_t slot = owner.m_firstCall; slot != kNoSlot;) {
        const Call& c = m_slots[slot];
        const std::uint32_t next = c.nextOfOwner;
        // Resumes of routines share this list but are left alone: without its pending call, a
        // waiting routine would never wake.
        if (c.routine == 0 && c.op == op) removeCall({slot, c.number});
        slot = next;
    }
}

void Scheduler::cancelAll(const Component& owner) {
    for (std::uint32_t slot = owner.m_firstCall; slot != kNoSlot;) {
        const Call& c = m_slots[slot];
        const std::uint32_t next = c.nextOfOwner;
        if (c.routine == 0) removeCall({slot, c.number});
        slot = next;
    }
}

bool Scheduler::isPending(const Component& owner, std::string_view op) const {
    for (std::uint32_t slot = owner.m_firstCall; slot != kNoSlot; slot = m_slots[slot].nextOfOwner) {
        const Call& c = m_slots[slot];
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
    // Runs the body up to its first wait, so everything the promise and both maps need is set
    // before this. The body may even finish here, and the id returned then names a routine that
    // isRunning reports as stopped.
    resume(id);
    return id;
}

void Scheduler::scheduleResume(RoutineId id, double seconds, Clock clock) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    // addCall does not touch m_routines, so the iterator is still valid for the assignment.
    it->second.pendingCall =
        addCall({it->second.host, clock, now(clock) + std::max(0.0, seconds), -1, id}, std::string(), Fn());
}

void Scheduler::resume(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    it->second.pendingCall = {};
    Routine::Handle h = it->second.handle;
    Component* host = it->second.host;
    // While this is above 0, stop only sets a flag, which keeps the map entry and the frame alive
    // until h.resume returns.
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
        // The frame is suspended again by now, so it can be destroyed. A stop requested while the
        // body ran takes effect here as well, and finishRoutine then removes any wait the body
        // booked after the request.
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
    // Erased before the frame goes, so a destructor of one of its locals that calls back in finds
    // no routine under this id.
    m_routines.erase(it);
    h.destroy();
}

void Scheduler::stop(RoutineId id) {
    auto it = m_routines.find(id);
    if (it == m_routines.end()) return;
    if (it->second.running > 0) {
        // Its body is on the stack: destroying the frame now would pull it from under itself.
        it->second.stopRequested = true;
        if (it->second.pendingCall) removeCall(std::exchange(it->second.pendingCall, CallRef{}));
        return;
    }
    finishRoutine(id);
}

void Scheduler::stopAll(const Component& host) {
    auto it = m_routinesByHost.find(&host);
    if (it == m_routinesByHost.end()) return;
    // A copy, because stop may reach finishRoutine, which edits this vector or erases its map
    // entry.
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
    // Routines go first, taking their pending resumes with them; the loop then removes the list's
    // head until nothing is left.
    stopAll(owner);
    while (owner.m_firstCall != kNoSlot) removeCall({owner.m_firstCall, m_slots[owner.m_firstCall].number});
}

void Scheduler::collectDue(Heap& heap, double now, std::uint64_t frame, std::vector<CallRef>& out) {
    m_tooEarly.clear();
    while (!heap.empty() && heap.top().due <= now) {
        const Due d = heap.top();
        heap.pop();
        const Call* c = find({d.slot, d.number});
        if (!c || c->due != d.due) continue; // cancelled or rescheduled
        if (c->minFrame > frame) m_tooEarly.push_back(d);
        else out.push_back({d.slot, d.number});
    }
    // Put back only after the loop: they are already due, so pushing them inside it would bring
    // them straight to the top again.
    for (auto& d : m_tooEarly) heap.push(d);
}

void Scheduler::runDue() {
    const std::uint64_t frame = m_time.frameCount();
    m_due.clear();
    for (std::size_t i = 0; i < m_held.size();) {
        const Call* c = find(m_held[i]);
        if (!c || ownerActive(*c->owner)) {
            if (c) m_due.push_back(m_held[i]);
            // The last entry moves into this place, so i stays put to look at it next. Entries
            // whose call was cancelled while held are dropped in the same way.
            m_held[i] = m_held.back();
            m_held.pop_back();
        } else {
            ++i;
        }
    }
    collectDue(m_scaled, m_time.time(), frame, m_due);
    collectDue(m_real, m_time.unscaledTime(), frame, m_due);
    // By index: the list is a member, kept for its capacity, and nothing below adds to it.
    for (std::size_t i = 0; i < m_due.size(); ++i) runCall(m_due[i]);
}

void Scheduler::runCall(CallRef ref) {
    Call* found = find(ref);
    if (!found) return;  // cancelled by a call that ran before it in this pass
    Call& call = *found; // only until fn runs: what it books may move the slots
    const double nowHere = now(call.clock);
    if (call.routine) {
        const RoutineId routine = call.routine;
        // The slot is freed before the body runs, since resume clears pendingCall and the body's
        // next wait books a new call.
        removeCall(ref);
        resume(routine);
        return;
    }
    if (!ownerActive(*call.owner)) {
        if (call.interval < 0) {
            // The slot stays live though its heap entry is gone, so cancel and isPending still see
            // the call while runDue watches for its owner.
            m_held.push_back(ref);
        } else {
            call.due = nextTick(call.due, call.interval, nowHere);
            push(ref, call);
        }
        return;
    }
    Component* owner = call.owner;
    const bool once = call.interval < 0;
    const std::string op = once ? std::move(call.op) : call.op;
    // Moved out so that the function survives its own run: fn may cancel this call or book others
    // that move the slots.
    Fn fn = std::move(call.fn);
    if (once) {
        removeCall(ref);
    } else {
        // Booked again before fn runs, so that fn can cancel its own repetition and isPending
        // stays true meanwhile.
        call.due = nextTick(call.due, call.interval, nowHere);
        call.minFrame = m_time.frameCount() + 1;
        push(ref, call);
    }
    try {
        fn();
    } catch (const std::exception& e) {
        m_log.error("Delayed call " + op + " of " + owner->describe() + " failed: " + e.what());
    }
    // Looked up anew, because the slot may have moved. If fn cancelled the call, find returns null
    // and the function is dropped.
    if (Call* again = find(ref); again && !again->fn) again->fn = std::move(fn);
}

void Wait::await_suspend(Routine::Handle h) const {
    // start sets the promise's scheduler and id before the first resume, so both are there at any
    // co_await in the body.
    h.promise().scheduler->scheduleResume(h.promise().id, seconds, clock);
}

} // namespace engine
