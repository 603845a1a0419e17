#include <gtest/gtest.h>

#include "RunnerTestSupport.h"
#include "app/script/Parser.h"

namespace {

using namespace script;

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto errors = parseErrors(std::string("# a comment\n\n") + c.line + "\n");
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
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[0].args[0].ref.head, "/Canvas/Main Panel/Play");
    EXPECT_EQ(s.commands[1].cond->args[0].ref.base, RefSpec::Base::Name);
    EXPECT_EQ(s.commands[1].cond->args[0].ref.head, "Main Camera");
    EXPECT_EQ(s.commands[1].cond->args[2].text, "say \"hi\"");
    const Arg& call = s.commands[2].args[0];
    EXPECT_EQ(call.ref.head, "Level 1.5");
    ASSERT_EQ(call.ref.steps.size(), 1u);
    EXPECT_EQ(call.ref.steps[0].field, "Animator");
    EXPECT_EQ(call.member, "play");
    const Command& wait = s.commands[3];
    EXPECT_EQ(wait.cond->text, "field VelHCI.LevelNum[3].interactable == true");
    EXPECT_EQ(wait.cond->args[0].ref.steps[0].index, 3);
    EXPECT_EQ(wait.cond->args[0].member, "interactable");
    ASSERT_EQ(wait.args.size(), 1u);
    EXPECT_DOUBLE_EQ(wait.args[0].number, 2.5);
    EXPECT_EQ(s.commands[4].kind, CmdKind::TeleportXyz);
    EXPECT_EQ(s.commands[4].args.size(), 5u);
    EXPECT_EQ(s.commands[5].kind, CmdKind::TeleportTo);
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
    EXPECT_EQ(errs[0].rfind(scriptPath() + ":3: expected a whole number", 0), 0u) << errs[0];
    EXPECT_EQ(errs[1].rfind(scriptPath() + ":5: unknown command 'clik'", 0), 0u) << errs[1];
    EXPECT_TRUE(r.out.empty());
    // Parsed up front: the good first line never wrote the store.
    const auto check = run("expect haskey coins false\n");
    EXPECT_EQ(check.code, 0) << check.out;
}

TEST_F(ScriptErrors, AnUnreadableScriptIsAUsageError) {
    const auto r = runWith((m_root / "missing.stf").string(), {});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("missing.stf: cannot read the script"), std::string::npos) << r.err;
}

} // namespace
