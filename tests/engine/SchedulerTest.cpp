// Delayed calls keyed by owner and operation: timing, exact cancelling, activity rules and lifetime.
// Frames here last 1/64 s, which binary floating point adds up exactly, so due times land on known frames.
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using Frames = std::vector<std::uint64_t>;
// With this step 0.25 s is 16 frames and 0.5 s is 32.
constexpr double kTick = 1.0 / 64; ///< s

class Scheduling : public WorldTest {
protected:
    // The world owns the component behind the returned reference, which is valid only until that
    // object or component is destroyed.
    Host& host(std::string name) { return make(std::move(name)).addComponent<Host>(); }
    /// A call that records the frame it ran on.
    std::function<void()> record(Frames& into) {
        // The list is held by reference and must outlive the booking. The counter has already
        // advanced when calls run, so a call made in the very first frame records 1, not 0.
        return [this, &into] { into.push_back(world.time().frameCount()); };
    }
    void ticks(int n) { frames(n, kTick); }
};

TEST_F(Scheduling, InvokeRunsOnceItsDelayHasPassedInScaledTime) {
    struct Case {
        double delay;
        float scale;
        std::uint64_t frame;
        const char* why;
    };
    // In the scaled case each frame adds 1/128 s of game time, so 0.5 s takes 64 frames instead of
    // 32.
    const Case cases[] = {
        {0.5, 1, 32, "half a second is 32 frames"},
        {0.5, 0.5f, 64, "at half speed it takes twice the frames"},
        {0.001, 1, 1, "a delay shorter than a frame: the next frame"},
        {0, 1, 1, "no delay: the next frame, never the current one"},
        {-3, 1, 1, "a negative delay counts as none"},
    };
    for (const Case& c : cases) {
        // A new world for each case starts the frame count, the clock and the time scale over, so
        // the expected frames can be counted from zero.
        World w(types, Services{log, store, platform});
        w.time().setTimeScale(c.scale);
        Frames ran;
        w.createObject("H").addComponent<Host>().invoke("Go", c.delay, [&] { ran.push_back(w.time().frameCount()); });
        // Runs on well past the latest expected frame, 64, so that a call running twice would show
        // up as a second entry.
        for (int i = 0; i < 100; ++i) w.frame(kTick);
        EXPECT_EQ(ran, Frames{c.frame}) << c.why;
    }
}

TEST_F(Scheduling, InvokeRepeatingRunsAfterTheFirstDelayThenEveryInterval) {
    Frames ran;
    Host& h = host("H");
    h.invokeRepeating("Blink", 0.25, 0.5, record(ran));
    ticks(120);
    // The first run comes at 0.25 s and the rest 32 frames apart; the next would be frame 144,
    // after the test ends.
    EXPECT_EQ(ran, (Frames{16, 48, 80, 112}));
    EXPECT_TRUE(h.isInvoking("Blink"));
}

// A booking is identified by its owner together with its name. Each of the others here differs
// from the cancelled ones in just one respect: the same owner with another name, or the same name
// with another owner.
TEST_F(Scheduling, CancelRemovesOnlyThatOperationOfThatOwner) {
    Host& a = host("A");
    Host& b = host("B");
    Frames aX, aY, bX, aRepeat;
    a.invoke("X", 0.25, record(aX));
    a.invoke("Y", 0.25, record(aY));
    // Shares its name with the one-shot call above, so a single cancel has to remove both kinds.
    a.invokeRepeating("X", 0.1, 0.1, record(aRepeat));
    b.invoke("X", 0.25, record(bX));
    std::vector<std::string> routineTrace;
    a.startRoutine(waitThenNote(&routineTrace, &world, waitSeconds(0.25), "r"));

    a.cancelInvoke("X");
    EXPECT_FALSE(a.isInvoking("X"));
    EXPECT_TRUE(a.isInvoking("Y"));
    EXPECT_TRUE(b.isInvoking("X"));
    ticks(40);
    EXPECT_TRUE(aX.empty());
    EXPECT_TRUE(aRepeat.empty());
    EXPECT_EQ(aY, Frames{16});
    EXPECT_EQ(bX, Frames{16});
    EXPECT_EQ(routineTrace, (std::vector<std::string>{"r:begin@0", "r:end@16"}))
        << "cancelling calls leaves routines alone";
}

TEST_F(Scheduling, DuplicatesAreIndependentAndCancelTakesThemAll) {
    Host& h = host("H");
    Frames ran;
    h.invoke("Spawn", 0.25, record(ran));
    h.invoke("Spawn", 0.25, record(ran));
    h.invoke("Spawn", 0.5, record(ran));
    ticks(40);
    // Booking a name again neither replaces nor postpones the earlier booking: two run on frame 16
    // and the third on frame 32.
    EXPECT_EQ(ran, (Frames{16, 16, 32}));

    ran.clear();
    h.invoke("Spawn", 0.25, record(ran));
    h.invokeRepeating("Spawn", 0.25, 0.25, record(ran));
    h.cancelInvoke("Spawn");
    // These are frames 41 to 80, and both bookings would have fallen due on frame 56.
    ticks(40);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

// The call is due on frame 16, but the object is off from after frame 8 until after frame 40. The
// call is kept and runs on frame 41, the first frame with the object active again, and just once.
TEST_F(Scheduling, OneShotDueWhileInactiveIsHeldUntilTheObjectIsActiveAgain) {
    Host& h = host("H");
    Frames ran;
    h.invoke("Revive", 0.25, record(ran));
    ticks(8);
    h.gameObject().setActive(false);
    ticks(32);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(h.isInvoking("Revive")) << "held, not lost";
    h.gameObject().setActive(true);
    ticks(1);
    EXPECT_EQ(ran, Frames{41});
    ticks(10);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(Scheduling, RepeatingCallSkipsTheTicksThatFallDueWhileInactive) {
    Host& h = host("H");
    Frames ran;
    h.invokeRepeating("Pulse", 0.25, 0.25, record(ran)); // due on frames 16, 32, 48, ...
    ticks(20);
    h.gameObject().setActive(false);
    ticks(50); // 32, 48 and 64 fall due here
    h.gameObject().setActive(true);
    ticks(30);
    // The rhythm stays on multiples of 16 frames. Switched on after frame 70, the call waits for
    // frame 80; counting a new interval from the reactivation would give 86.
    EXPECT_EQ(ran, (Frames{16, 80, 96})) << "no burst of missed ticks on reactivation";
}

TEST_F(Scheduling, IntervalsShorterThanAFrameRunOncePerFrameAndNeverWhileTimeStandsStill) {
    Host& h = host("H");
    Frames fast, everyFrame;
    // Frames last 1/60 s here, so about three intervals of 0.005 s pass in each one, yet they are
    // folded into a single run.
    h.invokeRepeating("Fast", 0, 0.005, record(fast));
    h.invokeRepeating("Each", 0, 0, record(everyFrame));
    frames(120);
    ASSERT_EQ(fast.size(), 120u);
    for (std::size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], i + 1);
    EXPECT_EQ(everyFrame.size(), 120u);

    world.time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(fast.size(), 120u) << "a scaled interval does not run while time stands still";
    world.time().setTimeScale(1);
    // Ten frames add exactly ten runs: the standstill leaves no backlog behind.
    frames(10);
    EXPECT_EQ(fast.size(), 130u);
}

TEST_F(Scheduling, CallsAddedDuringThePassWaitForALaterFrame) {
    Host& h = host("H");
    Frames first, second, cancelled;
    h.invoke("First", 0.25, [&] {
        first.push_back(world.time().frameCount());
        // With no delay this call is already due. If the running pass picked it up, it would run
        // on frame 16, and a call that keeps booking itself this way would never let the frame
        // end.
        h.invoke("Second", 0, record(second));
        // Later is due in this same pass, so the pass must check that each call is still booked
        // right before running it.
        h.cancelInvoke("Later");
    });
    h.invoke("Later", 0.25, record(cancelled)); // due in the same pass, after First
    ticks(20);
    EXPECT_EQ(first, Frames{16});
    EXPECT_EQ(second, Frames{17});
    EXPECT_TRUE(cancelled.empty()) << "a call cancelled earlier in the pass does not run";
}

// Covers both ways of losing an owner: destroy is given the component, and destroyImmediate the
// object that carries one.
TEST_F(Scheduling, CallsDieWithTheirOwner) {
    Host& doomed = host("Doomed");
    Host& survivor = host("Survivor");
    GameObject& other = make("Other");
    Host& dies = other.addComponent<Host>();
    Frames ran, kept;
    doomed.invoke("Go", 0.25, record(ran));
    // First due on frame 7, so it would be the earliest to give itself away if the booking
    // outlived its owner.
    doomed.invokeRepeating("Tick", 0.1, 0.1, record(ran));
    dies.invoke("Go", 0.25, record(ran));
    survivor.invoke("Go", 0.25, record(kept));

    world.destroy(doomed);
    world.destroyImmediate(other);
    ticks(40);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(kept, Frames{16});
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

// A finished or cancelled call's place is taken by the next one booked: what was said of the old call (a held
// call, a repeat cancelled from inside its own run) must never reach the new one.
TEST_F(Scheduling, CallsBookedWhereOthersEndedKeepTheirOwnTimes) {
    Host& a = host("A");
    Host& b = host("B");
    Frames chain, replaced, replacement, held, newcomer;
    // Refers to itself by reference so that it can book itself again, and so must stay in scope
    // until the chain has ended.
    std::function<void()> again = [&] {
        chain.push_back(world.time().frameCount());
        if (chain.size() < 3) a.invoke("Chain", 0.25, again); // books itself where it ran
    };
    a.invoke("Chain", 0.25, again);
    a.invokeRepeating("Pulse", 0.25, 0.25, [&] {
        replaced.push_back(world.time().frameCount());
        // The next line still uses what this lambda captured, so cancelling a call from inside its
        // own run must leave the running function alive until it returns.
        a.cancelInvoke("Pulse"); // from inside its own run: no further ticks
        // Booked on frame 16 with half a second to go, so it is expected on frame 48. Runs at the
        // cancelled pulse's 16-frame interval would show as extra entries.
        a.invoke("Once", 0.5, record(replacement));
    });
    b.invoke("Held", 0.125, record(held)); // falls due while B is off, then is cancelled
    ticks(4);
    b.gameObject().setActive(false);
    ticks(8);
    b.cancelInvoke("Held");
    b.gameObject().setActive(true);
    // Booked after frame 12, so due on frame 28. If the held state of the cancelled call stuck to
    // it, it would run on frame 13, as soon as B is active.
    b.invoke("New", 0.25, record(newcomer));
    ticks(100);

    EXPECT_EQ(chain, (Frames{16, 32, 48}));
    EXPECT_EQ(replaced, Frames{16});
    EXPECT_EQ(replacement, Frames{48});
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(newcomer, Frames{28});
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(Scheduling, AFailingCallIsLoggedAndTheOthersStillRun) {
    Host& h = host("H");
    Frames ran;
    // Reading through an empty reference is the failure here. It must be caught around this one
    // call, since the next one is due in the same pass.
    h.invoke("Broken", 0.25, [] { Ref<GameObject>()->name(); });
    h.invoke("Fine", 0.25, record(ran));
    ticks(20);
    EXPECT_EQ(ran, Frames{16});
    EXPECT_TRUE(log.containsSubstring("Delayed call Broken of Host on /H failed"));
}

} // namespace
} // namespace enginetest
