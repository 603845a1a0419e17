/*
 * Checks that script text is turned into commands or into errors that carry a line number. Most
 * tests feed short texts to parseScript, through a helper or directly, and look at the resulting
 * Script: each command has its matched form, its arguments keyed by the form's placeholder names
 * and, for expect and wait-until, a condition with arguments of its own. The last tests go through
 * the headless runner instead, to show that a script with errors is refused as a whole before its
 * first command takes effect.
 */
#include <gtest/gtest.h>

#include "RunnerTestSupport.h"
#include "app/script/Parser.h"
#include "engine/input/Controls.h"

namespace {

using namespace script;

// Parses without declared controls, so control names and ranges go unchecked. The script is copied
// out even when there are errors; callers that want only the errors leave out null.
std::vector<ParseError> parseErrors(const std::string& text, Script* out = nullptr) {
    Script s;
    std::vector<ParseError> errors;
    parseScript(text, s, errors);
    if (out) *out = s;
    return errors;
}

TEST(ScriptParser, RefusesLinesThatFitNoForm) {
    struct Case {
        const char* line;
        const char* message; // a fragment of the error
    };
    // A command with several forms may answer with the usage of them all, as for 'teleport @Car 1
    // 2', or with the one wrong word, as for 'pointer @Play sideways'. Both kinds are listed, so a
    // change to how forms are tried against a line shows up here.
    const Case cases[] = {
        {"frobnicate 3", "unknown command 'frobnicate'"},
        {"frames", "missing a whole number >= 0"},
        {"frames -1", "expected a whole number >= 0, got '-1'"},
        {"frames 1.5", "expected a whole number >= 0, got '1.5'"},
        {"wait soon", "expected a number of seconds >= 0, got 'soon'"},
        {"wait -2", "expected a number of seconds >= 0"},
        {"expect active @Panel maybe", "expected true or false, got 'maybe'"},
        {"expect bogus 1", "unknown condition 'bogus'"},
        {"expect", "a condition is missing"},
        {"expect text @Title == Main", "expected a \"quoted string\", got 'Main'"},
        {"expect text @Title < \"Main\"", "expected one of == !="},
        {"expect value Slider ~ 3", "expected one of == != < <= > >="},
        {"expect position @Car w == 1", "expected one of x y z"},
        {"expect ad popup 0 == 1", "expected one of init banner"},
        {"expect ad banner first == 1", "a placement index or any"},
        {"click @Play now", "unexpected 'now' at the end of the line"},
        {"click 3d", "a REF starts with a component type name"},
        {"click /Canvas//Play", "a path needs names between its slashes"},
        {"click @", "a name is missing after @"},
        {"click VelHCI.LevelNum[x]", "an index is written [N]"},
        {"call Slider", "expected REF.name"},
        {"call Probe.Add 1 2", "unexpected '2'"},
        {"set Slider.value", "missing a value"},
        {"teleport @Car 1 2", "usage: teleport REF to REF2 | teleport REF X Y Z [YAW]"},
        {"wait-until scene == Menu timeout", "missing a number of seconds"},
        {"wait-until scene == Menu after 3", "unexpected 'after'"},
        {"dump everything", "expected one of prefs log objects events"},
        {"pref double speed 1", "expected one of int float"},
        {"input throttle full", "expected a number, got 'full'"},
        {"screenshot", "missing a name"},
        {"screenshot a.png b.png", "unexpected 'b.png'"},
        {"pointer @Play sideways", "expected one of down up, got 'sideways'"},
        {"pointer 10 down", "usage: pointer release | pointer X Y down|up | pointer REF down|up"},
        {"pointer release now", "unexpected 'now'"},
        {"key Up", "missing one of down up"},
        {"expect log \"unclosed", "the quote is not closed"},
        {"expect log \"bad \\n escape\"", "only \\\" and \\\\ may follow a backslash"},
        // Values past a bound would run for ever in effect.
        {"frames 2147483647", "expected at most 1000000 frames, got '2147483647'"},
        {"wait 1e9", "expected at most 3600 seconds (an hour), got '1e9'"},
        {"wait-until quit true timeout 1e12", "expected at most 3600 seconds"},
        {"autopilot maybe", "expected one of on off, got 'maybe'"},
        {"expect inside @Car", "missing a REF"},
        {"expect distance @Car @Start near 3", "expected one of == != < <= > >="},
        {"dump position", "missing a REF"},
        // A # where the form takes no such word ends the line: what is missing before it is still missing.
        {"frames # five", "missing a whole number >= 0"},
        {"expect # nothing", "a condition is missing"},
        {"teleport @Car 1 2 # 3", "usage: teleport REF to REF2"},
        {"expect log \"unclosed # x", "the quote is not closed"},
        {"set Slider.value #ff \"x", "the quote is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The comment and the empty line in front put the tested line third, so the expected line
        // number 3 shows that skipped lines are counted too.
        const auto errors = parseErrors(std::string("# a comment\n\n") + c.line + "\n");
        // One bad line must give exactly one error, not one for each form tried. ASSERT also
        // guards the reads of errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].line, 3);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

TEST(ScriptParser, ReadsQuotesRefsAndOptionalParts) {
    Script s;
    const auto errors = parseErrors("  # indented comment\n"
                                    "click /Canvas/\"Main Panel\"/Play\n"
                                    "expect text \"@Main Camera\" == \"say \\\"hi\\\"\"\n"
                                    "call @\"Level 1.5\".Animator.play \"Open\"\n"
                                    "wait-until field VelHCI.LevelNum[3].interactable == true timeout 2.5\n"
                                    "teleport #Player 1 -2 3.5 90\n"
                                    "teleport #Player to @Start\n",
                                    &s);
    // The streamed message is evaluated only when the assertion fails, so errors[0] is not read
    // from an empty list.
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[0].args["REF"].ref.head, "/Canvas/Main Panel/Play");
    // What follows expect is parsed as a condition, so its arguments are in cond->args and not in
    // the command's own. Quotes around the whole '@Main Camera' leave the @ its meaning: the
    // reference is still by name.
    const Args& text = s.commands[1].cond->args;
    EXPECT_EQ(text["REF"].ref.base, RefSpec::Base::Name);
    EXPECT_EQ(text["REF"].ref.head, "Main Camera");
    EXPECT_EQ(text["TEXT"].text, "say \"hi\"");
    // The dot inside the quotes does not split the name. Of @"Level 1.5".Animator.play, the quoted
    // part is the head, Animator the single step and the last word, play, the member to call.
    const Arg& call = s.commands[2].args["REF.Operation"];
    EXPECT_EQ(call.ref.head, "Level 1.5");
    ASSERT_EQ(call.ref.steps.size(), 1u);
    EXPECT_EQ(call.ref.steps[0].field, "Animator");
    EXPECT_EQ(call.member, "play");
    // A wait-until line is divided: the condition keeps its own text and arguments, and the
    // timeout goes to the command as S. The condition's text therefore ends before 'timeout 2.5'.
    const Command& wait = s.commands[3];
    EXPECT_EQ(wait.cond->text, "field VelHCI.LevelNum[3].interactable == true");
    EXPECT_EQ(wait.cond->args["REF.field"].ref.steps[0].index, 3);
    EXPECT_EQ(wait.cond->args["REF.field"].member, "interactable");
    EXPECT_DOUBLE_EQ(wait.args["S"].number, 2.5);
    EXPECT_EQ(s.commands[4].form->pattern, "teleport REF X Y Z [YAW]");
    EXPECT_DOUBLE_EQ(s.commands[4].args["YAW"].number, 90);
    // The word 'to' after the first REF selects this form over the one with coordinates. It has no
    // YAW, so has() must be false, not report a default of 0.
    EXPECT_EQ(s.commands[5].form->pattern, "teleport REF to REF2");
    EXPECT_FALSE(s.commands[5].args.has("YAW"));
}

TEST(ScriptParser, ATrailingCommentEndsTheLineWhereItsFormHasNoPlaceForAHashWord) {
    struct Case {
        const char* line;
        const char* name; // an argument that must be there, or that must not (expected null)
        const char* text; // its text; null: the argument was left out
    };
    const Case cases[] = {
        {"frames 5 # settle", "N", "5"},
        {"frames 5 #settle", "N", "5"},
        {"frames 5 #\"an odd quote", "N", "5"},
        {"expect log \"x\" # it's \"unclosed", "TEXT", "x"},
        {"wait-until scene == Menu # no timeout", "S", nullptr},
        {"wait-until scene == Menu timeout 2 # two", "S", "2"},
        {"call Probe.Add # no argument", "ARG", nullptr},
        {"teleport #Player 1 2 3 # no yaw", "YAW", nullptr},
        {"dump objects # all of them", "prefs|log|objects|events", "objects"},
        // Where a REF, a VALUE or a name stands, a # word is that word.
        {"click #Play # the tagged button", "REF", "#Play"},
        {"set Image.colour #ff0000 # red", "VALUE", "#ff0000"},
        {"scene #Menu", "NAME", "#Menu"},
        {"pref int #coins 5 # five", "KEY", "#coins"},
        // Quoted, or inside a word, a # starts nothing.
        {"set Text.text \"a # b\"", "VALUE", "a # b"},
        {"set Text.text a#b", "VALUE", "a#b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Script s;
        const auto errors = parseErrors(std::string(c.line) + "\n", &s);
        ASSERT_TRUE(errors.empty()) << errors[0].message;
        ASSERT_EQ(s.commands.size(), 1u);
        const Command& command = s.commands[0];
        // The named argument may belong to the condition or to the command. TEXT of 'expect log'
        // is found in the condition, while S of 'wait-until' is in neither when the timeout is
        // left out; the lookup then falls to the command, where has() gives false as the row
        // expects.
        const Args& args = command.cond && command.cond->args.has(c.name) ? command.cond->args : command.args;
        // Presence is settled before the text is read, so args is indexed only for an argument
        // that is there.
        ASSERT_EQ(args.has(c.name), c.text != nullptr);
        if (c.text) { EXPECT_EQ(args[c.name].text, c.text); }
    }
}

TEST(ScriptParser, AByteOrderMarkAtTheStartIsSkipped) {
    Script s;
    // The mark is a literal of its own because a hex escape takes every hex digit that follows:
    // joined to 'frames', \xBF would swallow the f.
    const auto errors = parseErrors("\xEF\xBB\xBF"
                                    "frames 1\nframes 2\n",
                                    &s);
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    EXPECT_EQ(s.commands.size(), 2u);
    // Were the mark kept, the line would not begin with # and would be read as an unknown command.
    EXPECT_EQ(parseErrors("\xEF\xBB\xBF# a comment first\n").size(), 0u);
}

TEST(ScriptParser, BoundsAndControlsAreCheckedAsTheScriptIsRead) {
    engine::Controls declared;
    // No control named autopilot is declared here, which is what makes the 'autopilot on' row an
    // error.
    declared.declare("throttle", 0, 1, "go");
    declared.declare("steer", -1, 1, "turn");
    declared.declareOnOff("handbrake", "stop");
    struct Case {
        const char* line;
        const char* message; // a fragment of the error; null: the line is good
    };
    // The first two rows sit exactly on the bounds, 1000000 frames and 3600 seconds, and must
    // pass: the limits are inclusive.
    const Case cases[] = {
        {"frames 1000000", nullptr},
        {"wait 3600", nullptr},
        {"input throttle 0", nullptr},
        {"input steer -1", nullptr},
        {"input handbrake 1", nullptr},
        {"input speed 1", "no control is named 'speed' (controls: throttle, steer, handbrake)"},
        {"input throttle 1.01", "throttle takes 0..1, got '1.01'"},
        {"input handbrake 0.5", "handbrake takes 0|1 (off or on), got '0.5'"},
        {"autopilot on", "this game declares no autopilot control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Script s;
        std::vector<ParseError> errors;
        parseScript(std::string(c.line) + "\n", s, errors, {&declared});
        if (!c.message) {
            EXPECT_TRUE(errors.empty()) << errors[0].message;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        // Without the declarations the line waits for the run's own check.
        EXPECT_TRUE(parseErrors(std::string(c.line) + "\n").empty());
    }
}

class ScriptErrors : public apptest::RunnerTest {};

TEST_F(ScriptErrors, AnUnparsableLineStopsTheRunBeforeAnythingRuns) {
    const auto r = run("pref int coins 5\n"
                       "frames 1\n"
                       "frames soon\n"
                       "expect active @Title true\n"
                       "clik @Play\n");
    EXPECT_EQ(r.code, 2);
    const auto errs = apptest::lines(r.err);
    ASSERT_EQ(errs.size(), 2u) << r.err;
    // rfind with start position 0 can match only at the beginning, so this tests that the message
    // starts with the path and line number.
    EXPECT_EQ(errs[0].rfind(scriptPath() + ":3: expected a whole number", 0), 0u) << errs[0];
    EXPECT_EQ(errs[1].rfind(scriptPath() + ":5: unknown command 'clik'", 0), 0u) << errs[1];
    EXPECT_TRUE(r.out.empty());
    // Parsed up front: the good first line never wrote the store.
    const auto check = run("expect haskey coins false\n");
    // Both runs belong to one fixture object and share its data directory, so a coins value stored
    // by the first would still be there and make this expectation fail.
    EXPECT_EQ(check.code, 0) << check.out;
}

TEST_F(ScriptErrors, AnUnreadableScriptIsAUsageError) {
    // runWith takes the path as it stands, whereas run would first write a script file, so the
    // file named here is really absent.
    const auto r = runWith((m_root / "missing.stf").string(), {});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("missing.stf: cannot read the script"), std::string::npos) << r.err;
    const auto folder = runWith(m_root.string(), {});
    EXPECT_EQ(folder.code, 2);
    EXPECT_EQ(folder.err, m_root.string() + ": cannot read the script: it is a folder\n");
}

} // namespace
