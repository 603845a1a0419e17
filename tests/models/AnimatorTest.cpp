// The animator playing clips on a door with a sliding panel and a lamp, advanced frame by frame.
#include "engine/anim/Animator.h"

#include "tests/models/ModelWorld.h"

namespace modeltest {
namespace {

// Builds a door outside the world, adds clips, an animator and sometimes a Recorder, then installs
// it and advances frames to see what the animator did. Children, clips and fields go in before
// install, because installing activates the animator, which looks up clips, states, track targets
// and event operations by name. Results are read from the children's local transforms, the
// animator's current state, the Recorder's calls and the error log. Frame lengths are chosen so
// that the expected values can be worked out by hand.
class AnimatorTest : public ModelWorld {
protected:
    /// /Door (Animator, Recorder) with children Panel and Lamp, not yet installed.
    std::unique_ptr<GameObject> makeDoor() {
        auto door = detached("Door");
        child(*door, "Panel");
        child(*door, "Lamp");
        return door;
    }

    AnimationClip& clip(GameObject& o, std::string name, float length, bool loop, std::vector<std::string> tracks,
                        std::vector<std::string> events = {}) {
        // The tracks and events are handed over as plain strings, so a test can pass malformed
        // text and look for the report.
        return add<AnimationClip>(o, {{"name", Value(std::move(name))},
                                      {"length", Value(length)},
                                      {"loop", Value(loop)},
                                      {"tracks", strings(std::move(tracks))},
                                      {"events", strings(std::move(events))}});
    }

    // Reads the local position, so where the door itself stands does not matter. The door must
    // have a child named Panel.
    float panelY(GameObject& door) { return door.findChild("Panel")->localPosition().y; }
};

TEST_F(AnimatorTest, PositionTrackInterpolatesInScaledGameTime) {
    struct Case {
        const char* what;
        float timeScale;
        bool loop;
        double realSeconds;
        float expectedY;
    };
    // The panel climbs 4 units in 2 s, so 2 per second of game time. At half speed 1 real second
    // is 0.5 s of game time, giving 1. The looping clip at 2.5 s is 0.5 s into its second pass,
    // also giving 1.
    const Case cases[] = {
        {"normal speed, halfway between keys", 1, false, 1.0, 2},
        {"half speed covers half the distance", 0.5f, false, 1.0, 1},
        {"time scale 0 holds the first key", 0, false, 1.0, 0},
        {"a finished clip holds its last key", 1, false, 3.0, 4},
        {"a looping clip starts over", 1, true, 2.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto built = makeDoor();
        clip(*built, "open", 2, c.loop, {"Panel position 0:0,0,0 2:0,4,0"});
        // With no states listed, the animator plays the object's clip by itself.
        add<Animator>(*built);
        GameObject& door = install(std::move(built));
        world.time().setTimeScale(c.timeScale);
        run(c.realSeconds, 0.1);
        EXPECT_NEAR(panelY(door), c.expectedY, 1e-3);
        // The next case builds its own door, so this one goes first. The reference is dead from
        // here on.
        world.destroyImmediate(door);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(AnimatorTest, RotationKeysAreSlerpedFromEulerDegrees) {
    auto built = makeDoor();
    clip(*built, "swing", 1, false, {"Panel rotation 0:0,0,0 1:0,90,0"});
    add<Animator>(*built);
    GameObject& door = install(std::move(built));
    // Halfway through a quarter turn about y, hence 45 degrees.
    run(0.5, 0.05);
    EXPECT_LT(angleBetween(door.findChild("Panel")->localRotation(), quatFromEulerDegrees({0, 45, 0})), 0.05f);
}

TEST_F(AnimatorTest, ActiveTrackStepsAChildOnAndOff) {
    auto built = makeDoor();
    clip(*built, "blink", 1.5f, false, {"Lamp active 0:false 0.5:true 1:false"});
    add<Animator>(*built);
    GameObject& door = install(std::move(built));
    GameObject& lamp = *door.findChild("Lamp");
    run(0.3, 0.1);
    EXPECT_FALSE(lamp.activeSelf());
    run(0.4, 0.1); // 0.7 s
    EXPECT_TRUE(lamp.activeSelf());
    run(0.5, 0.1); // 1.2 s
    EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(AnimatorTest, SetBoolSwitchesStateThroughTransitions) {
    auto built = makeDoor();
    // The single key keeps the panel at 0, which is what brings it back down when the door closes.
    clip(*built, "closedClip", 1, true, {"Panel position 0:0,0,0"});
    clip(*built, "openClip", 1, false, {"Panel position 0:0,0,0 1:0,3,0"});
    // No default state is named, so the first one listed, Closed, is where the animator starts.
    auto& animator =
        add<Animator>(*built, {{"states", strings({"Closed:closedClip", "Open:openClip"})},
                               {"transitions", strings({"*->Open when open=true", "Open->Closed when open=false"})}});
    GameObject& door = install(std::move(built));
    run(0.5, 0.1);
    EXPECT_EQ(animator.currentState(), "Closed");

    animator.setBool("open", true);
    // The switch happens inside setBool, with no frame in between; the pose follows with the next
    // frame.
    EXPECT_EQ(animator.currentState(), "Open");
    EXPECT_TRUE(animator.getBool("open"));
    run(0.5, 0.1);
    EXPECT_NEAR(panelY(door), 1.5f, 1e-3);

    // Setting the parameter again matches "*->Open" but must not restart the state it is already in.
    animator.setBool("open", true);
    // 0.7 s in total at 3 units per second gives 2.1. A restart would have given 0.6.
    run(0.2, 0.1);
    EXPECT_NEAR(panelY(door), 2.1f, 1e-3);

    animator.setBool("open", false);
    EXPECT_EQ(animator.currentState(), "Closed");
    run(0.1, 0.1);
    EXPECT_NEAR(panelY(door), 0, 1e-3);
    EXPECT_TRUE(errors().empty());
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTime) {
    auto built = makeDoor();
    add<Recorder>(*built);
    // Events sit at the start, the middle and the exact end of the pass, so the wrap has to fire
    // both the end event of one pass and the start event of the next.
    clip(*built, "loop", 1, true, {}, {"0 Mark", "0.5 Other", "1 Gear(2)"});
    add<Animator>(*built);
    GameObject& door = install(std::move(built));
    run(2.6);
    Recorder& r = *door.getComponent<Recorder>();
    EXPECT_EQ(r.count("Mark"), 3);  // passes start at 0, 1 and 2 s
    EXPECT_EQ(r.count("Other"), 3); // 0.5, 1.5, 2.5 s
    EXPECT_EQ(r.count("Gear"), 2);  // each pass's end, at 1 and 2 s
    for (auto& c : r.calls) {
        if (c.op != "Other") continue;
        const double intoPass = std::fmod(c.time, 1.0);
        EXPECT_GE(intoPass, 0.5 - 1e-4) << c.time;
        EXPECT_LT(intoPass, 0.5 + 1.0 / 60 + 1e-4) << c.time; // within the frame that crossed 0.5 s
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(AnimatorTest, EventsOfAFinishedClipDoNotRepeat) {
    auto built = makeDoor();
    add<Recorder>(*built);
    // The events are listed out of time order on purpose, and the 3 s run goes well past the
    // clip's end.
    clip(*built, "once", 1, false, {}, {"1 Mark", "0.2 Say(\"go\")", "0.4 Boost(2.5)"});
    add<Animator>(*built);
    GameObject& door = install(std::move(built));
    run(3);
    Recorder& r = *door.getComponent<Recorder>();
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].op + "=" + r.calls[0].arg, "Say=go"); // sorted by time, arguments passed through
    // Recorder turns the float into text with std::to_string, which writes six decimals.
    EXPECT_EQ(r.calls[1].op + "=" + r.calls[1].arg, "Boost=2.500000");
    EXPECT_EQ(r.calls[2].op, "Mark");
}

TEST_F(AnimatorTest, AVeryShortLoopFiresABoundedNumberOfPassesInOneLongFrame) {
    auto built = makeDoor();
    add<Recorder>(*built);
    clip(*built, "flicker", 0.001f, true, {}, {"0 Mark"});
    add<Animator>(*built);
    GameObject& door = install(std::move(built));
    world.frame(0.25); // 250 passes of game time
    const int marks = door.getComponent<Recorder>()->count("Mark");
    // The exact count is left open: the event must fire, but a long frame must not make hundreds
    // of calls to catch up.
    EXPECT_GT(marks, 0);
    EXPECT_LE(marks, 17);
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateStopsTheOldClipsLaterEvents) {
    auto built = makeDoor();
    add<Recorder>(*built);
    // The first event calls the animator's own play operation, so the state changes while the
    // events of this frame are still being fired.
    clip(*built, "a", 1, false, {}, {"0.1 play(\"B\")", "0.2 Mark"});
    clip(*built, "b", 1, false, {}, {"0.5 Other"});
    auto& animator = add<Animator>(*built, {{"states", strings({"A:a", "B:b"})}});
    GameObject& door = install(std::move(built));
    world.frame(0.25); // one frame spans both events of clip a
    EXPECT_EQ(animator.currentState(), "B");
    EXPECT_EQ(door.getComponent<Recorder>()->count("Mark"), 0);
    // The frame had 0.15 s left after the switch, but none of it is carried into the new state.
    EXPECT_FLOAT_EQ(animator.stateTime(), 0);
}

TEST_F(AnimatorTest, ReactivationRestartsAtTheDefaultState) {
    auto built = makeDoor();
    clip(*built, "idle", 2, true, {"Panel position 0:0,0,0 2:0,2,0"});
    clip(*built, "open", 1, false, {"Panel position 0:0,5,0"});
    auto& animator = add<Animator>(*built, {{"states", strings({"Idle:idle", "Open:open"})},
                                            {"transitions", strings({"Idle->Open when open=true"})},
                                            {"defaultState", Value(std::string("Idle"))}});
    GameObject& door = install(std::move(built));
    run(0.5, 0.1);
    animator.setBool("open", true);
    run(0.3, 0.1);
    ASSERT_EQ(animator.currentState(), "Open");

    // Going inactive and back discards the state, its time and the parameters.
    door.setActive(false);
    door.setActive(true);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator.stateTime(), 0);
    EXPECT_FALSE(animator.getBool("open")); // parameters start over too, or Open would follow at once
    world.frame(0.1);
    EXPECT_EQ(animator.currentState(), "Idle");
    // Idle rises 1 unit per second, so one 0.1 s frame from the start gives 0.1. Resuming at the
    // earlier 0.5 s would give 0.6.
    EXPECT_NEAR(panelY(door), 0.1f, 1e-3);
}

TEST_F(AnimatorTest, BadTextIsReportedWithObjectAndFieldAndTheRestStillPlays) {
    auto built = makeDoor();
    add<Recorder>(*built);
    // The first track and the first event are good; each other entry has a mistake of its own,
    // reported under its index in the list.
    clip(*built, "open", 1, false,
         {"Panel position 0:0,0,0 1:0,2,0", "Panel scale 0:1,1,1", "Panel position 1:0,0,0 0.5:0,1,0",
          "Dor position 0:0,0,0"},
         {"0.5 Mark", "2 Mark", "0.5 Mrak", "x Mark"});
    // The unknown default state does not stop playback: the animator still starts in Open.
    add<Animator>(*built, {{"states", strings({"Open:open", "Shut:shutClip", "Open:open"})},
                           {"transitions", strings({"Open->Gone when go=true", "Open to Shut"})},
                           {"defaultState", Value(std::string("Ajar"))}});
    GameObject& door = install(std::move(built));

    const std::vector<std::string> expected = {
        "/Door: AnimationClip.tracks[1]: unknown property 'scale'",
        "/Door: AnimationClip.tracks[2]: key '0.5:0,1,0': times must ascend",
        "/Door: AnimationClip.events[1]: time 2 s is after the clip's end (1 s)",
        "/Door: AnimationClip.events[3]:",
        "/Door: AnimationClip.tracks[3]: no object 'Dor' under this object",
        "/Door: AnimationClip.events[2]: no component on this object has operation 'Mrak'",
        "/Door: Animator.states[1]: no AnimationClip named 'shutClip' on this object",
        "/Door: Animator.states[2]: state 'Open' is declared twice",
        "/Door: Animator.transitions[0]: no state named 'Gone'",
        "/Door: Animator.transitions[1]: expected FROM->TO when PARAMETER=true|false",
        "/Door: Animator.defaultState: no state named 'Ajar'",
    };
    for (const std::string& fragment : expected) EXPECT_TRUE(log.containsSubstring(fragment)) << fragment;
    // Equal counts mean that one mistake gives one report, with no follow-up errors and none for
    // the good entries.
    EXPECT_EQ(errors().size(), expected.size());

    run(0.5, 0.1); // the good track and event still play
    EXPECT_NEAR(panelY(door), 1, 1e-3);
    EXPECT_EQ(door.getComponent<Recorder>()->count("Mark"), 1);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildren) {
    auto built = makeDoor();
    clip(*built, "open", 1, false, {"Panel position 0:0,0,0 1:0,2,0"});
    add<Animator>(*built);
    GameObject& original = install(std::move(built));
    GameObject& copy = world.instantiate(original, {10, 0, 0}, Quat(1, 0, 0, 0));
    // Only the copy's animator is left running. Had it kept the original's children as targets,
    // the original panel would move and the copy's would stay at 0.
    original.getComponent<Animator>()->setEnabled(false);
    run(0.5, 0.1);
    EXPECT_NEAR(panelY(copy), 1, 1e-3);
    EXPECT_NEAR(panelY(original), 0, 1e-3);
}

} // namespace
} // namespace modeltest
