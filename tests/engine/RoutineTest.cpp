// Timed routines: where they run, how their waits count time, and every way they stop.
// Frames last 1/64 s so that waits land on known frames.
#include <algorithm>

#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using Trace = std::vector<std::string>;
// A power of two is exact in binary, so the ticks add up without rounding: 0.5 s is exactly 32
// frames and 0.25 s exactly 16.
constexpr double kTick = 1.0 / 64; ///< s

/// Deactivates its own host's object part way through, then would go on.
Routine switchOffSelf(Trace* trace, Component* host, bool waitFirst) {
    // Chooses where the switch-off happens: inside the call to startRoutine, or in a later frame
    // when the scheduler resumes the routine.
    if (waitFirst) co_await nextFrame();
    // This stops the routine while its own body is running. The body still goes on to its next
    // wait, so "switched off" is recorded, and it is never resumed from there.
    host->gameObject().setActive(false);
    trace->push_back("switched off");
    co_await nextFrame();
    trace->push_back("never");
}

/// Goes through a reference to a destroyed object after a wait.
Routine touchGone(Trace* trace, Ref<GameObject> gone) {
    // The reference is passed by value and so lives in the routine itself across the wait. The
    // failure then comes from a resumed frame, not from the call that started the routine.
    co_await nextFrame();
    gone->setActive(false);
    trace->push_back("never");
}

class Routines : public WorldTest {
protected:
    Host& host(std::string name) { return make(std::move(name)).addComponent<Host>(); }
    // Records "tag:begin@frame" when the body starts and "tag:end@frame" when the wait is over. It
    // writes to the fixture's trace through a pointer, so a test that loops over cases has to
    // clear the trace itself.
    Routine note(Wait wait, std::string tag) { return waitThenNote(&trace, &world, wait, std::move(tag)); }
    void ticks(int n) { frames(n, kTick); }
    Trace trace;
};

TEST_F(Routines, RunSynchronouslyUpToTheirFirstWait) {
    Host& h = host("H");
    const RoutineId id = h.startRoutine(note(waitSeconds(1), "r"));
    EXPECT_NE(id, 0u);
    // The mark carries frame 0 since no frame has run yet: the body ran inside startRoutine.
    EXPECT_EQ(trace, Trace{"r:begin@0"});
    EXPECT_TRUE(world.scheduler().isRunning(id));
}

TEST_F(Routines, WaitsCountTheirOwnClock) {
    struct Case {
        Wait wait;
        float scale;
        const char* end;
        const char* why;
    };
    // At normal speed 0.5 s takes 32 ticks of 1/64 s. At scale 0.5 a tick adds only 1/128 s of
    // scaled time, so the same wait takes 64, while the real-time waits stay at 32 even at scale
    // 0.
    const Case cases[] = {
        {waitSeconds(0.5), 1, "r:end@32", "scaled seconds"},
        {waitSeconds(0.5), 0.5f, "r:end@64", "scaled seconds stretch in slow motion"},
        {waitRealtime(0.5), 0.001f, "r:end@32", "real seconds finish even when play is slowed"},
        {waitRealtime(0.5), 0, "r:end@32", "and even when it is paused"},
        {nextFrame(), 1, "r:end@1", "the next frame"},
        {waitSeconds(0.001), 1, "r:end@1", "a wait shorter than a frame"},
    };
    for (const Case& c : cases) {
        // A world for each case, so that frames count from 0 and no time scale carries over to the
        // next one.
        World w(types, Services{log, store, platform});
        w.time().setTimeScale(c.scale);
        Trace t;
        w.createObject("H").addComponent<Host>().startRoutine(waitThenNote(&t, &w, c.wait, "r"));
        // Well past the longest case of 64 frames, so a routine that ended twice would show as an
        // extra entry.
        for (int i = 0; i < 100; ++i) w.frame(kTick);
        EXPECT_EQ(t, (Trace{"r:begin@0", c.end})) << c.why;
    }
}

TEST_F(Routines, WaitsStartedDuringAFrameNeverResumeInThatFrame) {
    Hook& starter = make("Starter").addComponent<Hook>();
    bool started = false;
    starter.update = [&](Hook& h) {
        if (started) return;
        started = true;
        // All four waits are due at once or within a single tick, yet each ends in frame 2. A wait
        // of zero still gives up the rest of the frame, so a loop around one cannot hold a frame
        // up.
        h.startRoutine(note(nextFrame(), "next"));
        h.startRoutine(note(waitSeconds(0), "zero"));
        h.startRoutine(note(waitSeconds(0.001), "short"));
        h.startRoutine(note(waitRealtime(0), "real"));
    };
    ticks(3);
    EXPECT_EQ(trace, (Trace{"next:begin@1", "zero:begin@1", "short:begin@1", "real:begin@1", "next:end@2", "zero:end@2",
                            "short:end@2", "real:end@2"}));
}

TEST_F(Routines, SeveralCopiesOfOneRoutineRunSideBySide) {
    Host& h = host("H");
    for (const char* tag : {"a", "b", "c"}) h.startRoutine(note(waitSeconds(0.25), tag));
    EXPECT_EQ(world.scheduler().runningCount(h), 3);
    ticks(16);
    // Routines due in the same frame end in the order they were started.
    EXPECT_EQ(trace, (Trace{"a:begin@0", "b:begin@0", "c:begin@0", "a:end@16", "b:end@16", "c:end@16"}));
    EXPECT_EQ(world.scheduler().runningCount(h), 0);
}

TEST_F(Routines, StopWhenTheirHostGoesAwayOrOnRequest) {
    struct Case {
        const char* what;
        std::function<void(World&, Host&, RoutineId)> act;
        // Whether act is expected to end the routine before its wait is over.
        bool stops;
    };
    // Destroying or deactivating stops a routine, also when it happens to a parent. The last row
    // is the exception: disabling only the component lets the routine run to its end.
    const Case cases[] = {
        {"host destroyed at the end of the frame", [](World& w, Host& h, RoutineId) { w.destroy(h); }, true},
        {"host object destroyed now", [](World& w, Host& h, RoutineId) { w.destroyImmediate(h.gameObject()); }, true},
        {"host object deactivated", [](World&, Host& h, RoutineId) { h.gameObject().setActive(false); }, true},
        {"parent of the host object deactivated",
         [](World&, Host& h, RoutineId) { h.gameObject().parent()->setActive(false); }, true},
        {"stopped by id", [](World&, Host& h, RoutineId id) { h.stopRoutine(id); }, true},
        {"all stopped", [](World&, Host& h, RoutineId) { h.stopAllRoutines(); }, true},
        {"host component disabled", [](World&, Host& h, RoutineId) { h.setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        trace.clear();
        GameObject& parent = make("Parent");
        Host& h = make("H", &parent).addComponent<Host>();
        // Some cases destroy the host, after which h must not be touched. This reference tells
        // whether there is still an object to wake.
        Ref<GameObject> hostObject(&h.gameObject());
        Host& bystander = host("Bystander");
        // The cases share one world, so the end frame is counted from now. Each case takes 4 + 4 +
        // 30 = 38 ticks: the first routine is due at frame 16, the second, started at frame 38, at
        // 54.
        const std::string due = std::to_string(world.time().frameCount() + 16);
        const RoutineId id = h.startRoutine(note(waitSeconds(0.25), "r"));
        bystander.startRoutine(note(waitSeconds(0.25), "other"));
        ticks(4);
        // Four ticks into a wait of 16, so the routine is certainly still waiting when this
        // happens.
        c.act(world, h, id);
        ticks(4);
        parent.setActive(true); // waking the object again does not bring a stopped routine back
        if (hostObject) hostObject->setActive(true);
        ticks(30);
        const bool ended = std::find(trace.begin(), trace.end(), "r:end@" + due) != trace.end();
        EXPECT_EQ(ended, !c.stops) << c.what;
        // Holds for the case that does not stop as well: by now its routine has ended by itself.
        EXPECT_FALSE(world.scheduler().isRunning(id)) << c.what;
        EXPECT_NE(std::find(trace.begin(), trace.end(), "other:end@" + due), trace.end()) << c.what << ": others go on";
        // Clears both objects away so that the next case starts with a fresh parent, host and
        // bystander.
        world.destroyImmediate(parent);
        world.destroyImmediate(bystander.gameObject());
    }
}

TEST_F(Routines, RoutineThatSwitchesOffItsOwnObjectStopsSafely) {
    for (bool waitFirst : {false, true}) {
        trace.clear();
        Host& h = host("H");
        const RoutineId id = h.startRoutine(switchOffSelf(&trace, &h, waitFirst));
        ticks(5);
        // The trace holds this one entry in both variants, so the line after the second wait was
        // not reached in either.
        EXPECT_EQ(trace, Trace{"switched off"}) << "it runs on to its next wait, then ends; waitFirst " << waitFirst;
        EXPECT_FALSE(world.scheduler().isRunning(id));
        EXPECT_EQ(errorLines(), 0);
        h.gameObject().setActive(true);
        // Read before the routine starts: nextFrame() ends in the frame after the current one,
        // whatever number the loop has reached.
        const std::string next = std::to_string(world.time().frameCount() + 1);
        EXPECT_NE(h.startRoutine(note(nextFrame(), "again")), 0u) << "the host can start routines again";
        ticks(2);
        EXPECT_EQ(trace.back(), "again:end@" + next);
        world.destroyImmediate(h.gameObject());
    }
}

TEST_F(Routines, RoutineStartedOnAnotherComponentLivesWithThatHost) {
    Host& caller = host("Caller");
    Host& target = host("Target");
    const RoutineId id = target.startRoutine(note(waitSeconds(0.5), "r"));
    EXPECT_EQ(world.scheduler().runningCount(target), 1);
    EXPECT_EQ(world.scheduler().runningCount(caller), 0);

    caller.gameObject().setActive(false);
    // Eight ticks are 0.125 s of the 0.5 s wait, so the routine is running here only if the
    // caller's deactivation left it alone.
    ticks(8);
    EXPECT_TRUE(world.scheduler().isRunning(id)) << "the caller's fate does not matter";
    target.gameObject().setActive(false);
    // No frame runs in between: deactivating the host ends its routines within the call.
    EXPECT_FALSE(world.scheduler().isRunning(id));
    EXPECT_EQ(trace, Trace{"r:begin@0"});
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    Host& h = host("H");
    h.gameObject().setActive(false);
    // An id of 0 means not started. Calling note() only creates the routine; its body waits for
    // startRoutine, which is why a refusal leaves the trace empty.
    EXPECT_EQ(h.startRoutine(note(nextFrame(), "r")), 0u);
    EXPECT_TRUE(trace.empty()) << "the body never ran";
    EXPECT_TRUE(log.containsSubstring("Routine not started: Host on /H is inactive"));
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
    Host& h = host("H");
    Ref<GameObject> gone(&make("Gone"));
    world.destroyImmediate(*gone.get());
    // The start itself succeeds, because the body reaches its first wait before it touches the
    // destroyed object. The error comes up in the first of the ticks below.
    const RoutineId id = h.startRoutine(touchGone(&trace, gone));
    Probe& bystander = probe(make("Bystander"), "B");
    ticks(3);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(world.scheduler().isRunning(id));
    EXPECT_TRUE(log.containsSubstring("Routine of Host on /H failed: reference to a destroyed object"));
    // An update in each of the three frames: the failure does not cut short the frame it happens
    // in.
    EXPECT_EQ(bystander.updates, 3);
}

} // namespace
} // namespace enginetest
