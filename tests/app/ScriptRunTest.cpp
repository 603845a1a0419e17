// Running scripts: failed expectations, REFs that resolve to nothing, timeouts, tolerance, saved progress.
#include <gtest/gtest.h>

#include "RunnerTestSupport.h"

namespace {

using apptest::lines;

// Feeds short scripts to the runner and checks the exit code, the printed lines and the error
// text. Code 0 means the run finished with nothing failed, 1 that at least one check failed while
// the script went on, and 2 that the run stopped on something it could not carry out. Failed
// checks go to the output under their script line, followed by the count; a message that stops the
// run goes to the error text instead. Tests that need another scene write it first, then load it
// by name.
class ScriptRun : public apptest::RunnerTest {};

// The click counts as a check of its own: two expectations fail, then the click and the count
// after it hold, which gives 2 passed and 2 failed. The last line also proves that the click took
// effect after the earlier failures.
TEST_F(ScriptRun, AFailedExpectationIsReportedAndTheRunGoesOn) {
    const auto r = run("expect text @Title == \"Options\"\n"
                       "expect active /Canvas/Panel true\n"
                       "click @Play\n"
                       "expect field RunnerProbe.count == 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                at(1) + "expected text @Title == \"Options\", got \"Main menu\"",
                                at(2) + "expected active /Canvas/Panel true, got false",
                                "2 passed, 2 failed",
                            }));
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(ScriptRun, AllHeldExitsZeroWithTheCount) {
    const auto r = run("expect scene == probe\nclick @Play\nexpect field RunnerProbe.count == 1\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "3 passed, 0 failed\n");
}

// Each case is a line that parses but cannot be carried out against the probe scene, so it ends
// the run with code 2 rather than counting as a failed expectation.
TEST_F(ScriptRun, ARefThatResolvesToNothingStopsTheRun) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"click @Nobody", "@Nobody: the scene has no object named Nobody"},
        {"expect active /Canvas/Nothing true", "the scene has no object at /Canvas/Nothing"},
        {"expect active #Enemy true", "the scene has no object tagged Enemy"},
        {"expect enabled Nonexistent true", "there is no component type named Nonexistent"},
        {"expect enabled Scrollbar true", "the scene has no Scrollbar"},
        {"click @Title", "has no Button"},
        {"expect text @Play == \"x\"", "has no Text"},
        {"expect value @Title == 1", "has no Slider, Scrollbar or Image"},
        {"expect enabled @Title true", "enabled needs a component"},
        {"expect active RunnerProbe.items[2] true", "RunnerProbe.items[2]: the list has 2 elements"},
        {"expect active RunnerProbe.items true", "is a list: name one element"},
        {"expect active RunnerProbe.count true", "RunnerProbe.count is not a reference field (it holds int)"},
        {"call RunnerProbe.Nope", "has no operation Nope"},
        {"call RunnerProbe.Add", "RunnerProbe.Add takes an argument (int)"},
        {"call RunnerProbe.Bump 3", "RunnerProbe.Bump takes no argument"},
        {"call RunnerProbe.Add \"three\"", "RunnerProbe.Add takes int"},
        {"set RunnerProbe.nope 1", "has no field nope"},
        {"set RunnerProbe.count 1.5", "'1.5' does not fit the field (int)"},
        {"set RunnerProbe.amount 500", "500 is outside the field's range -100..100"},
        {"set RunnerProbe.button @Title", "has no Button"},
        {"expect field RunnerProbe.said < \"b\"", "compares only with == or !="},
        {"pref int coins 2.5", "is not a whole number"},
        {"push nothing.json", "push: no message file"},
        {"scene nowhere", "scene nowhere failed to load"},
        {"expect inside @Title @Play", "@Play (/Canvas/Play) has no collider"},
        {"expect distance @Title @Nobody == 1", "the scene has no object named Nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = run(std::string("frames 1\n") + c.line + "\nexpect active @Title false\n");
        EXPECT_EQ(r.code, 2);
        // Stops at once: the failing expectation after it never runs, and no summary is printed.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(r.err.rfind(at(2), 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// A button that cannot be pressed is a failed check, not an error, so the script continues. The
// fourth click goes through a reference field to a button that can be pressed; it and the final
// count are the 2 that pass. Messages give the full path even where the script used a name.
TEST_F(ScriptRun, ClickPressesOnlyWhatAPlayerCouldPress) {
    const auto r = run("click /Canvas/Hidden\n"
                       "click @Locked\n"
                       "click @Off\n"
                       "click RunnerProbe.button\n"
                       "expect field RunnerProbe.count == 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                at(1) + "expected to click /Canvas/Hidden, got not active in the hierarchy",
                                at(2) + "expected to click /Canvas/Locked, got not interactable",
                                at(3) + "expected to click /Canvas/Off, got the Button is disabled",
                                "2 passed, 3 failed",
                            }));
}

TEST_F(ScriptRun, WaitUntilTimesOutAsAFailureAfterItsTime) {
    const auto r = run("wait-until active /Canvas/Panel true timeout 0.5\n"
                       "expect field RunnerProbe.frames == 31\n"
                       "call RunnerProbe.Load \"probe_next\"\n"
                       "wait-until scene == probe_next\n"
                       "expect scene == probe_next\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                at(1) + "expected active /Canvas/Panel true within 0.5 s, got false",
                                "3 passed, 1 failed",
                            }));
}

// The tolerance applies to the ordering operators too. The slider holds 5, so 5.00009 counts as
// equal: == and >= hold, while != and < do not. 5.0002 is further off than 0.0001, so there <
// holds and == fails.
TEST_F(ScriptRun, FloatEqualityAllowsOneTenThousandth) {
    struct Case {
        const char* cond;
        bool holds;
    };
    const Case cases[] = {
        {"value Slider == 5.00009", true},
        {"value Slider == 5.0002", false},
        {"value Slider != 5.00009", false},
        {"value Slider < 5.00009", false},
        {"value Slider <= 4.99991", true},
        {"value Slider > 4.99991", false},
        {"value Slider >= 5.00009", true},
        {"value Slider < 5.0002", true},
        {"field RunnerProbe.count == 0.00005", true},
        {"position @Title x == -0.00009", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cond);
        const auto r = run(std::string("expect ") + c.cond + "\n");
        EXPECT_EQ(r.code, c.holds ? 0 : 1) << r.out;
    }
}

TEST_F(ScriptRun, PrefsPersistAcrossRunsWithTheSameDataDirectory) {
    // The keys are saved as coins, speed, b but dumped as b, coins, speed, so the listing goes by
    // name and not by the order of writing. The dump adds nothing to the count of 3.
    const auto first = run("pref int coins 7\npref float speed 2.5\npref int b 1\n");
    // Stops the test here on failure, since the second run can only read what this one saved.
    ASSERT_EQ(first.code, 0) << first.err;
    const auto second = run("expect pref coins == 7\nexpect pref speed == 2.5\nexpect haskey speed true\ndump prefs\n");
    EXPECT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(second.out, "b int 1\ncoins int 7\nspeed float 2.5\n3 passed, 0 failed\n");
}

// A missing key compares as 0, so == 0 passes and == 1 fails, and the message says that the key is
// absent. For a stored key the message adds its kind, so 0.5 is shown as a float and 3 as an int.
TEST_F(ScriptRun, PrefComparesStoredKindsAndReadsMissingAsZero) {
    const auto r =
        run("pref float ratio 0.5\npref int level 3\n"
            "expect pref missing == 1\nexpect pref ratio == 1\nexpect pref level != 3\nexpect pref missing == 0\n");
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                at(3) + "expected pref missing == 1, got no such key (reads 0)",
                                at(4) + "expected pref ratio == 1, got 0.5 (float)",
                                at(5) + "expected pref level != 3, got 3 (int)",
                                "1 passed, 3 failed",
                            }));
}

// Covers three ways to reach a scene that cannot load: as the starting scene, through a scene line
// in the script, and through a load requested by the game. All three end with code 2.
TEST_F(ScriptRun, ASceneThatFailsToLoadPrintsItsDiagnostics) {
    writeScene("broken", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    // With no script there is no line to blame, so only the scene name and the unknown component
    // type are looked for.
    const auto atStart = runWith("", {"--scene", "broken"});
    EXPECT_EQ(atStart.code, 2);
    EXPECT_NE(atStart.err.find("scene broken failed to load"), std::string::npos) << atStart.err;
    EXPECT_NE(atStart.err.find("NoSuchThing"), std::string::npos) << atStart.err;

    const auto scripted = run("frames 1\nscene broken\n");
    EXPECT_EQ(scripted.code, 2);
    EXPECT_EQ(scripted.err.rfind(at(2) + "scene broken failed to load\n", 0), 0u) << scripted.err;
    EXPECT_NE(scripted.err.find("/A"), std::string::npos) << scripted.err;

    // A load the game asks for fails at the end of a frame; the run stops there too.
    const auto byGame = run("call RunnerProbe.Load \"broken\"\nframes 5\nexpect scene == probe\n");
    EXPECT_EQ(byGame.code, 2);
    EXPECT_NE(byGame.err.find(at(2) + "a scene the game loaded failed to load"), std::string::npos) << byGame.err;
}

TEST_F(ScriptRun, WithoutAScriptTheGameRunsTenSimulatedSecondsOrUntilItQuits) {
    // 600 frames for 10 s shows that the default rate is 60 frames a second.
    const auto plain = runWith("", {});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_NE(plain.out.find("for 600 frames (10 s)"), std::string::npos) << plain.out;

    writeScene("quitter",
               R"({"objects": [{"name": "P", "components": [{"type": "RunnerProbe", "fields": {"quitAfter": 90}}]}]})");
    // At 30 frames a second, quitting after 90 frames gives 3 s, well short of the 10 s limit, so
    // the summary has to name the quit as the reason for ending.
    const auto quitting = runWith("", {"--scene", "quitter", "--fps", "30"});
    EXPECT_EQ(quitting.code, 0) << quitting.err;
    EXPECT_NE(quitting.out.find("for 90 frames (3 s), ending in scene quitter; the game quit"), std::string::npos)
        << quitting.out;
}

TEST_F(ScriptRun, FramesAndWaitsRunOnTheSimulatedClock) {
    // The count starts at 1 because a frame runs before the first line. Ten more give 11, and 0.5
    // s at 60 frames a second adds 30 for 41.
    const auto r = run("frames 10\nexpect field RunnerProbe.frames == 11\n"
                       "wait 0.5\nexpect field RunnerProbe.frames == 41\n",
                       {"--fps", "60"});
    EXPECT_EQ(r.code, 0) << r.out;
    // The same second of waiting is only 10 frames at this rate, plus the first one: waits are
    // measured in simulated time, so the frame count follows --fps.
    const auto slow = run("wait 1\nexpect field RunnerProbe.frames == 11\n", {"--fps", "10"});
    EXPECT_EQ(slow.code, 0) << slow.out;
}

} // namespace
