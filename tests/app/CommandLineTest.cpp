/*
 * Checks how command-line words become options and how the program's entry point acts on them. A
 * table of argument lists goes through parseCommandLine, which yields filled options or an error
 * text; later tests call appMain with string streams and compare its exit code and output.
 * appMain's optional last argument is a callback that starts the windowed run: passing one stands
 * for a build with a window, leaving it out for a build without.
 */
#include "app/CommandLine.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <variant>

#include "app/AppMain.h"
#include "engine/scene/SceneCatalog.h"

namespace {

// The error field decides the kind of row: while it is null, check must be set, because calling an
// empty std::function throws. Rows with an error leave check null and it is not called.
struct Row {
    const char* what;
    std::vector<std::string> args;
    std::function<bool(const CommandLine&)> check; ///< for good rows
    const char* error = nullptr;                   ///< for bad rows: a fragment of the message
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"defaults",
         {},
         [](const CommandLine& c) {
             return !c.headless && c.fps == 60 && !c.seed && c.script.empty() && !c.contentRoot.empty() &&
                    std::holds_alternative<sdk::rewarded::Always>(c.rewardedPolicy) && !c.vsync && c.quality.empty();
         }},
        {"headless run with every value",
         {"--headless", "--scene", "VelUser", "--script", "-", "--fps", "30", "--data-dir", "/tmp/d", "--content", "/c",
          "--seed", "18446744073709551615"},
         [](const CommandLine& c) {
             // 18446744073709551615 is 2^64 - 1, the largest seed 64 bits can hold, and it fits no
             // signed 64-bit type, hence the ull suffix. A bad row further down gives one more,
             // which must be refused, not wrapped to 0.
             return c.headless && c.scene == "VelUser" && c.script == "-" && c.fps == 30 && c.dataDir == "/tmp/d" &&
                    c.contentRoot == "/c" && c.seed == 18446744073709551615ull;
         }},
        {"value after =",
         {"--fps=25.5", "--seed=0"},
         [](const CommandLine& c) { return c.fps == 25.5 && c.seed == 0u; }},
        {"switches",
         {"--verbose", "--skip-splash", "--mute", "--help", "--version"},
         [](const CommandLine& c) { return c.verbose && c.skipSplash && c.mute && c.help && c.version; }},
        {"rewarded policy",
         {"--ads-rewarded", "every:2.5"},
         [](const CommandLine& c) {
             // get_if gives null when the policy holds another alternative, so the pointer is
             // tested before seconds is read. The text 'every:2.5' must also be kept as written.
             auto* spaced = std::get_if<sdk::rewarded::Spaced>(&c.rewardedPolicy);
             return spaced && spaced->seconds == 2.5 && c.adsRewarded == "every:2.5";
         }},
        {"window flags",
         {"--windowed", "--fullscreen", "--size", "1920x1080", "--vsync", "off", "--bench-frames", "300"},
         [](const CommandLine& c) {
             return c.windowed && c.fullscreen && c.width == 1920 && c.height == 1080 && c.vsync == false &&
                    c.benchFrames == 300;
         }},
        {"script in a window",
         {"--windowed", "--script", "a.stf"},
         [](const CommandLine& c) { return c.windowed && !c.headless && c.script == "a.stf"; }},
        {"last repeat wins", {"--scene", "A", "--scene", "B"}, [](const CommandLine& c) { return c.scene == "B"; }},
        {"-h is --help", {"-h"}, [](const CommandLine& c) { return c.help; }},
        {"a script from stdin", {"--script", "-", "--headless"}, [](const CommandLine& c) { return c.script == "-"; }},
        {"quality", {"--quality", "high"}, [](const CommandLine& c) { return c.quality == "high"; }},

        {"unknown flag", {"--sped"}, nullptr, "unknown flag --sped"},
        {"stray argument", {"VelUser"}, nullptr, "unexpected argument VelUser"},
        {"missing value", {"--scene"}, nullptr, "--scene needs a value NAME"},
        {"value on a switch", {"--headless=yes"}, nullptr, "--headless takes no value"},
        {"fps not a number", {"--fps", "fast"}, nullptr, "--fps: 'fast'"},
        {"fps zero", {"--fps", "0"}, nullptr, "frame rate from 1 to 1000"},
        {"seed negative", {"--seed", "-3"}, nullptr, "--seed: '-3'"},
        {"seed past 64 bits", {"--seed", "18446744073709551616"}, nullptr, "--seed"},
        {"bad policy", {"--ads-rewarded", "sometimes"}, nullptr, "always, never or every:SECONDS"},
        {"bad size", {"--size", "1280by720"}, nullptr, "WIDTHxHEIGHT"},
        {"zero size", {"--size", "0x720"}, nullptr, "WIDTHxHEIGHT"},
        {"bad vsync", {"--vsync", "yes"}, nullptr, "on or off"},
        {"bad quality", {"--quality", "ultra"}, nullptr, "--quality: 'ultra' is not low or high"},
        {"empty scene", {"--scene="}, nullptr, "--scene: needs a value"},
        {"empty number", {"--fps="}, nullptr, "--fps: needs a value N"},
        {"a flag where the value goes",
         {"--scene", "--headless"},
         nullptr,
         "--scene needs a value NAME before --headless"},
        {"headless and windowed", {"--headless", "--windowed"}, nullptr, "cannot be combined"},
        {"benchmark headless", {"--headless", "--bench-frames", "10"}, nullptr, "cannot be combined with --headless"},
    };
    return table;
}

TEST(CommandLine, ReadsEveryFormAndRefusesBadOnes) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        const ParsedCommandLine parsed = parseCommandLine(row.args);
        if (row.error) {
            EXPECT_FALSE(parsed.ok());
            EXPECT_NE(parsed.error.find(row.error), std::string::npos) << parsed.error;
        } else {
            // ASSERT leaves the test at once, so check does not run on options from a failed
            // parse, and the rows after it are not tried. The bad-row branch uses EXPECT and goes
            // on.
            ASSERT_TRUE(parsed.ok()) << parsed.error;
            EXPECT_TRUE(row.check(parsed.options));
        }
    }
}

TEST(CommandLine, HelpListsEveryFlag) {
    const std::string help = usageText();
    // The flags are written out by hand, so a new one is covered only once it is added here. The
    // two spaces before and the one after make the match exact: '  --help ' is not satisfied by
    // the entry for --help-script.
    for (const char* flag :
         {"--headless",   "--scene", "--script",      "--fps",     "--data-dir",     "--content",      "--seed",
          "--verbose",    "--help",  "--help-script", "--version", "--skip-splash",  "--ads-rewarded", "--windowed",
          "--fullscreen", "--size",  "--vsync",       "--mute",    "--bench-frames", "--quality"})
        EXPECT_NE(help.find(std::string("  ") + flag + " "), std::string::npos) << flag;
}

TEST(CommandLine, BadFlagsPrintTheUsageOnStderrAndExitTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(appMain({"--frames", "3"}, out, err), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("unknown flag --frames"), std::string::npos);
    EXPECT_NE(err.str().find("Usage: stuntfall"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionGoToStdoutAndExitZero) {
    std::ostringstream out, err;
    EXPECT_EQ(appMain({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find("--bench-frames N"), std::string::npos);
    // A second pair of streams keeps the help text out of the exact comparison below, which allows
    // the version text and one newline.
    std::ostringstream vout, verr;
    EXPECT_EQ(appMain({"--version"}, vout, verr), 0);
    EXPECT_EQ(vout.str(), versionText() + "\n");
    EXPECT_TRUE(err.str().empty() && verr.str().empty());
}

TEST(CommandLine, AMissingContentFolderOrSceneIsSaidBeforeAnythingStarts) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    // Every scene of the content root is listed, in name order.
    std::string scenes;
    for (const std::string& name : engine::SceneCatalog(STUNTFALL_CONTENT).sceneNames())
        scenes += (scenes.empty() ? "" : ", ") + name;
    ASSERT_NE(scenes.find("ProvingGround, Showroom, Splash, VelPlayMenu, VelUser"), std::string::npos) << scenes;
    const std::string noSuchScene = "has no such scene; the scenes there are " + scenes + "\n";
    // The second case gives no --content, so it passes only if the default content root lists the
    // same scenes as STUNTFALL_CONTENT. Its said pointer refers into noSuchScene, which must
    // outlive the array.
    const Case cases[] = {
        {{"--headless", "--content", "/no/such/folder"}, "stuntfall: --content /no/such/folder: no such folder\n"},
        {{"--scene", "Nope"}, noSuchScene.c_str()},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        bool windowed = false;
        // The comma expression records the call and returns 0, so a window started by mistake
        // shows twice: in the flag and in an exit code other than 2.
        EXPECT_EQ(appMain(c.args, out, err, [&](const CommandLine&) { return windowed = true, 0; }), 2);
        EXPECT_FALSE(windowed) << "no window opens for a run that cannot start";
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
}

TEST(CommandLine, OnlyHeadlessRunsHeadlessWhenTheBuildHasAWindow) {
    struct Case {
        std::vector<std::string> args;
        bool windowed; ///< the windowed run was started
    };
    const Case cases[] = {
        {{"--script", "x.stf"}, true}, // a script plays in the window, in real time
        {{"--scene", "VelUser", "--bench-frames", "5"}, true},
        {{"--headless", "--script", "x.stf"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::ostringstream out, err;
        std::optional<CommandLine> seen;
        // The callback's 7 differs from the 0 and 2 expected elsewhere, so getting it back shows
        // that appMain passes on the callback's own code.
        const int code = appMain(c.args, out, err, [&](const CommandLine& o) {
            seen = o;
            return 7;
        });
        EXPECT_EQ(seen.has_value(), c.windowed);
        // The headless case proves it ran headless by failing on the script. The first case names
        // the same script and still reaches the callback, so appMain does not read it before a
        // windowed run.
        if (c.windowed) EXPECT_EQ(code, 7);
        else EXPECT_NE(err.str().find("x.stf: cannot read the script"), std::string::npos) << err.str();
    }
}

// No callback is passed in this test. A flag that demands a window is then refused with code 2,
// while a command line that merely omits --headless falls back to a headless run with a note.
TEST(CommandLine, WithoutAWindowInTheBuildAWindowAskedForIsAnError) {
    std::ostringstream out, err;
    EXPECT_EQ(appMain({"--fullscreen"}, out, err), 2);
    EXPECT_NE(err.str().find("no windowed front end, so --windowed and --fullscreen cannot work"), std::string::npos)
        << err.str();
    std::ostringstream out2, err2;
    EXPECT_EQ(appMain({"--script", "missing.stf"}, out2, err2), 2);
    // The whole error stream is compared, so the note must come once and before the script's
    // error. The exit code 2 belongs to the unreadable script, not to the fallback.
    EXPECT_EQ(err2.str(), "stuntfall: no windowed front end in this build; running headless\n"
                          "missing.stf: cannot read the script\n");
}

} // namespace
