// Operations, references through fields, controls, randomness and the outside-service stand-ins.
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

#include "RunnerTestSupport.h"

namespace {

using apptest::lines;

// Drives the probe component through scripts and checks what the game side did: operations,
// references, controls, saved values, and the records kept of events, ads, links and messages.
// Scripts act with lines such as call, set, input or push, then read the result back through
// expect or dump, often after a frames line so that the game has had a frame to react. Because
// saved data outlives a run, some tests use a second run to see what the first left behind, and
// the seed test clears the data directory between runs.
class ScriptServices : public apptest::RunnerTest {};

// The calls address the same probe by type name, by object name, by both, and by path. Bump adds 1
// and Add adds 4, so count is 5; the second SetAmount replaces 2.5 with 3. A log expectation needs
// the whole line, so "hello" fails where "hello there" was logged, while logcontains accepts a
// part. An operation that fails counts as one failure and the script goes on; calls that succeed
// are not counted.
TEST_F(ScriptServices, CallRunsOperationsWithEachKindOfArgument) {
    const auto r = run("call RunnerProbe.Bump\n"
                       "call RunnerProbe.Add 4\n"
                       "call @Probe.SetAmount 2.5\n"
                       "call @Probe.RunnerProbe.SetAmount 3\n"
                       "call /Probe.Say \"hello there\"\n"
                       "expect field RunnerProbe.count == 5\n"
                       "expect field RunnerProbe.amount == 3\n"
                       "expect field RunnerProbe.said == \"hello there\"\n"
                       "expect log \"hello there\"\n"
                       "expect logcontains \"lo th\"\n"
                       "expect log \"hello\"\n"
                       "call RunnerProbe.Fail\n"
                       "expect field RunnerProbe.count == 5\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                at(11) + "expected log \"hello\", got no such line in this run's log",
                                at(12) + "RunnerProbe.Fail failed: probe failure",
                                "6 passed, 2 failed",
                            }));
}

// A reference field can stand wherever an object or component is expected, and a list element
// works the same way. Comparing a whole list with a number compares its length, here 2. After each
// set the new target is read back through the field, so later lines depend on earlier ones.
// Setting the button field to an object picks the Button on it, and none clears a reference. The
// 13 counts only the expect lines.
TEST_F(ScriptServices, RefsFollowReferenceFieldsAndListElements) {
    const auto r = run("expect text RunnerProbe.target == \"Main menu\"\n"
                       "expect text RunnerProbe.items[0] == \"Main menu\"\n"
                       "expect value RunnerProbe.items[1] == 5\n"
                       "expect enabled RunnerProbe.button true\n"
                       "expect field RunnerProbe.target == /Canvas/Title\n"
                       "expect field RunnerProbe.button == @Play\n"
                       "expect field RunnerProbe.items[1] == @Volume\n"
                       "expect field RunnerProbe.items == 2\n"
                       "set RunnerProbe.target @Volume\n"
                       "expect value RunnerProbe.target == 5\n"
                       "set RunnerProbe.items[0] /Canvas/Play\n"
                       "expect field RunnerProbe.items[0] == @Play\n"
                       "set RunnerProbe.target none\n"
                       "expect field RunnerProbe.target == none\n"
                       "set RunnerProbe.button @Locked\n"
                       "expect interactable RunnerProbe.button false\n"
                       "expect field RunnerProbe.button != @Play\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "13 passed, 0 failed\n");
}

// The inactive Text comes first in the scene, so plain scene order would give "hidden" and fail.
// The only Slider is on an inactive object and is still found: being active is a preference, not a
// condition.
TEST_F(ScriptServices, AClassNameRefPrefersAnActiveInstance) {
    writeScene("two", R"({"objects": [
      {"name": "Off", "active": false, "components": [{"type": "Text", "fields": {"text": "hidden"}}]},
      {"name": "On", "components": [{"type": "Text", "fields": {"text": "shown"}}]},
      {"name": "OnlyOff", "active": false, "components": [{"type": "Slider", "fields": {"value": 0.5}}]}]})");
    const auto r = run("expect text Text == \"shown\"\nexpect value Slider == 0.5\nexpect active Slider false\n",
                       {"--scene", "two"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// The value is set once and still read after three frames, so it need not be repeated for each
// frame. A frame has to run after each change before the probe's field shows it.
TEST_F(ScriptServices, InputHoldsAControlUntilChanged) {
    const auto r = run("input throttle 0.75\nframes 3\nexpect field RunnerProbe.throttle == 0.75\n"
                       "input throttle 0\nframes 1\nexpect field RunnerProbe.throttle == 0\n");
    EXPECT_EQ(r.code, 0) << r.out;
}

// The ends of a range are allowed, for example steer at both -1 and 1. The autopilot line and the
// input line with 1 have the same effect on the probe's field; turning it off in between proves
// that the last input line is what sets it again.
TEST_F(ScriptServices, EveryDeclaredControlIsHeldAtTheEdgesOfItsRange) {
    const auto r = run("input throttle 1\ninput brake 0\ninput steer -1\ninput steer 1\ninput handbrake 1\n"
                       "input reset 0\nautopilot on\nframes 1\nexpect field RunnerProbe.autopilot == 1\n"
                       "autopilot off\nframes 1\nexpect field RunnerProbe.autopilot == 0\n"
                       "input autopilot 1\nframes 1\nexpect field RunnerProbe.autopilot == 1\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(ScriptServices, AControlThatIsNotDeclaredOrOutOfItsRangeStopsTheScriptBeforeItRuns) {
    const auto r = run("pref int coins 5\ninput speed 1\ninput throttle 5\ninput steer -1.5\ninput handbrake 0.5\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(lines(r.err), (std::vector<std::string>{
                                at(2) + "no control is named 'speed' (controls: throttle, brake, steer, handbrake, "
                                        "reset, autopilot, fps)",
                                at(3) + "throttle takes 0..1, got '5'",
                                at(4) + "steer takes -1..1, got '-1.5'",
                                at(5) + "handbrake takes 0|1 (off or on), got '0.5'",
                            }));
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(run("expect haskey coins false\n").code, 0) << "the first line never ran";
}

// The scale belongs to the run and not to the scene: 0.25 is still read after another scene has
// been loaded. The frames line is needed because a requested load takes place at the end of a
// frame.
TEST_F(ScriptServices, TimeScaleIsSeenAndSlowsGameTime) {
    const auto r = run("call RunnerProbe.SlowDown 0.25\nexpect timescale == 0.25\nexpect timescale < 1\n"
                       "call RunnerProbe.Load \"probe_next\"\nframes 1\nexpect timescale == 0.25\n");
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(ScriptServices, TheSeedMakesRandomnessRepeatable) {
    // Makes one roll in a new run with the given seed and returns the first dumped line, which
    // holds the saved result.
    auto roll = [&](const char* seed) {
        const auto r = run("call RunnerProbe.Roll\ndump prefs\n", {"--seed", seed});
        EXPECT_EQ(r.code, 0);
        // Saved values outlast a run, so the directory is removed to let each roll start without
        // the previous result.
        std::filesystem::remove_all(dataDir());
        return lines(r.out).at(0);
    };
    const std::string first = roll("7");
    // Confirms that the line really is a saved roll; otherwise two equal but unrelated lines would
    // satisfy the comparison below.
    EXPECT_EQ(first.rfind("roll int ", 0), 0u) << first;
    EXPECT_EQ(roll("7"), first);
    EXPECT_NE(roll("8"), first);
}

// The event is sent twice and counted twice, while expect event only asks whether it was sent at
// all. Ad counts are kept per number, so banner 2 reads 1 and banner 0 reads 0; any takes them
// together. Of the two addresses opened, the file one is not recorded, which leaves links at 1.
// The dump prints one line per sending, and the final count follows it.
TEST_F(ScriptServices, AnalyticsAdsLinksAndQuitAreCountedForThisRun) {
    const auto r = run("call RunnerProbe.Track \"level_started_Select_4\"\n"
                       "call RunnerProbe.Track \"level_started_Select_4\"\n"
                       "call RunnerProbe.Banner 2\n"
                       "call RunnerProbe.Open \"https://example.com/rate\"\n"
                       "call RunnerProbe.Open \"file:///etc/passwd\"\n"
                       "expect event \"level_started_Select_4\"\n"
                       "expect events \"level_started_Select_4\" == 2\n"
                       "expect events \"other\" == 0\n"
                       "expect ad banner 2 == 1\n"
                       "expect ad banner 0 == 0\n"
                       "expect ad banner any >= 1\n"
                       "expect link \"https://example.com/rate\"\n"
                       "expect links == 1\n"
                       "expect quit false\n"
                       "expect event \"never_sent\"\n"
                       "expect link \"https://example.com/other\"\n"
                       "dump events\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(lines(r.out),
              (std::vector<std::string>{
                  at(15) + "expected event \"never_sent\", got not sent in this run",
                  at(16) + "expected link \"https://example.com/other\", got links opened: https://example.com/rate",
                  "level_started_Select_4",
                  "level_started_Select_4",
                  "9 passed, 2 failed",
              }));
}

TEST_F(ScriptServices, QuitIsSeenByScripts) {
    writeScene("quitter",
               R"({"objects": [{"name": "P", "components": [{"type": "RunnerProbe", "fields": {"quitAfter": 3}}]}]})");
    const auto r = run("expect quit false\nwait-until quit true timeout 1\nexpect field RunnerProbe.frames == 3\n",
                       {"--scene", "quitter"});
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(ScriptServices, TeleportMovesABodyAndLeavesItAtRest) {
    writeScene("drop", R"({"objects": [{"name": "Crate", "position": [0, 20, 0],
      "components": [{"type": "Rigidbody", "fields": {"mass": 1}}, {"type": "BoxCollider"}]},
      {"name": "Pad", "position": [4, 30, -2], "rotation": [0, 90, 0]}]})");
    // A second of free fall covers about 4.9 m, which takes the crate from 20 to about 15.1, below
    // the 16 asked for. The velocity is checked before the teleport as well, so that the zero
    // afterwards shows it was cleared and not that the crate never moved.
    const auto r = run("wait 1\n"
                       "expect position @Crate y < 16\n"
                       "expect field @Crate.Rigidbody.velocity != 0,0,0\n"
                       "teleport @Crate to @Pad\n"
                       "expect position @Crate x == 4\n"
                       "expect position @Crate y == 30\n"
                       "expect field @Crate.Rigidbody.velocity == 0,0,0\n"
                       "frames 1\n"
                       // Falling from rest for one 0.02 s step drops it millimetres, not the 0.2 m it had gathered.
                       "expect position @Crate y > 29.99\n"
                       "teleport @Crate 1 40 2 180\n"
                       "expect position @Crate z == 2\n",
                       {"--scene", "drop"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// The same file is pushed twice to show that the second message does not replace the first: a
// running number in the stored name keeps them apart.
TEST_F(ScriptServices, PushPutsTheMessageIntoTheInbox) {
    write("messages/news.json", R"({"from": "news", "data": {"title": "New levels"}})");
    const auto r = run("push messages/news.json\npush messages/news.json\npush-wait\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // Nothing in the probe scene listens, so both wait in the inbox, each under its own name.
    std::vector<std::string> names;
    // Only regular files whose names do not start with a dot count as messages.
    for (auto& e : std::filesystem::directory_iterator(dataDir() / "inbox"))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.')
            names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"push-1-news.json", "push-2-news.json"}));
}

TEST_F(ScriptServices, DumpsPrintLogAndObjects) {
    const auto r = run("call RunnerProbe.Say \"line one\"\ndump log\ndump objects\n");
    EXPECT_EQ(r.code, 0);
    const auto out = lines(r.out);
    // The search compares whole lines, so the level prefix, the position and the component list
    // must match exactly, but other lines may stand around them. An inactive object is marked
    // after its path, a disabled component after its type.
    EXPECT_NE(std::find(out.begin(), out.end(), "[debug] line one"), out.end()) << r.out;
    EXPECT_NE(std::find(out.begin(), out.end(), "/Probe at 1,2.5,-3 [RunnerProbe]"), out.end()) << r.out;
    EXPECT_NE(std::find(out.begin(), out.end(), "/Canvas/Hidden (inactive) at 0,0,0 [Button]"), out.end()) << r.out;
    EXPECT_NE(std::find(out.begin(), out.end(), "/Canvas/Off at 0,0,0 [Button(disabled)]"), out.end()) << r.out;
}

TEST_F(ScriptServices, DumpsPrintAFieldOrAPositionOnALineAsAScriptWritesIt) {
    // Each dump repeats the reference just as the script wrote it, quotes included, followed by
    // the value; text comes out quoted and escaped again. The list holds 2 elements, so index 2 on
    // the last line is out of range and stops the run with code 2. The seven lines already printed
    // remain, and no count follows.
    const auto r = run("call RunnerProbe.Say \"say \\\"hi\\\"\"\n"
                       "dump RunnerProbe.said\n"
                       "dump @Probe.RunnerProbe.count\n"
                       "dump RunnerProbe.amount\n"
                       "dump RunnerProbe.items\n"
                       "dump RunnerProbe.items[1]\n"
                       "dump RunnerProbe.button\n"
                       "dump position \"@Probe\"\n"
                       "dump RunnerProbe.items[2]\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "RunnerProbe.said \"say \\\"hi\\\"\"",
                                "@Probe.RunnerProbe.count 0",
                                "RunnerProbe.amount 0",
                                "RunnerProbe.items [/Canvas/Title /Canvas/Volume]",
                                "RunnerProbe.items[1] /Canvas/Volume",
                                "RunnerProbe.button Button on /Canvas/Play",
                                "position \"@Probe\" 1,2.5,-3",
                            }));
    EXPECT_NE(r.err.find(at(9) + "RunnerProbe.items[2]: the list has 2 elements"), std::string::npos) << r.err;
}

TEST_F(ScriptServices, AScriptCanComeFromStdin) {
    std::istringstream script("expect text @Title == \"Main menu\"\nexpect text @Title == \"Other\"\n");
    // A script named "-" is read from standard input, so std::cin is pointed at the text for the
    // length of the run.
    auto* saved = std::cin.rdbuf(script.rdbuf());
    const auto r = runWith("-", {});
    // Put back before the checks and before script is destroyed, since std::cin would otherwise
    // keep a pointer to a buffer that no longer exists.
    std::cin.rdbuf(saved);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                "<stdin>:2: expected text @Title == \"Other\", got \"Main menu\"",
                                "1 passed, 1 failed",
                            }));
}

} // namespace
