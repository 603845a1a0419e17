// A windowed run where no window can open: it says so in one line and runs headless, unless a window was
// asked for by --windowed or --fullscreen. (No window opens here; the front end's tests open real ones.)
#ifdef STUNTFALL_HAS_FRONTEND
#include "app/WindowedRun.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "RunnerTestSupport.h"

namespace {

/// Sets (or, for nullopt, removes) environment variables for one test, and puts them back after it.
class ScopedEnv {
public:
    // Saves each old value before changing it. A variable that was not set is kept as nullopt, so
    // it is removed again afterwards rather than left behind as an empty string.
    explicit ScopedEnv(const std::map<std::string, std::optional<std::string>>& values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // The value is copied into a string because the pointer from getenv may stop being
            // valid once the environment is changed.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            apply(name, value);
        }
    }
    ~ScopedEnv() {
        for (auto& [name, value] : m_saved) apply(name, value);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        // The final 1 makes setenv replace a value that is already there; with 0 the variable
        // would keep its old one.
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

class WindowedRun : public apptest::RunnerTest {
protected:
    // Goes through the real command line parser, with the test's own flags after the common ones.
    // The scene is probe_next, so a script that expects that name also shows that --scene was
    // followed.
    apptest::RunResult runIn(const std::string& script, std::vector<std::string> flags) {
        std::vector<std::string> args = {
            "--content", (m_root / "content").string(), "--data-dir", dataDir().string(), "--scene", "probe_next",
            "--script",  write("test.stf", script)};
        args.insert(args.end(), flags.begin(), flags.end());
        ParsedCommandLine parsed = parseCommandLine(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        std::ostringstream out, err;
        apptest::RunResult r;
        r.code = runInWindow(parsed.options, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
};

TEST_F(WindowedRun, WithoutADisplayItSaysSoOnceAndRunsTheScriptHeadless) {
    struct Case {
        const char* what;
        std::optional<std::string> driver; ///< SDL_VIDEODRIVER
        const char* reason;                ///< a fragment of the line on stderr
    };
    const Case cases[] = {
        {"no display", std::nullopt, "no display to open a window on"},
        {"a driver without OpenGL", "dummy", "cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop, so the environment is restored after each case before the next
        // one saves it. A nullopt driver removes SDL_VIDEODRIVER, so a value from the developer's
        // shell cannot change the result.
        ScopedEnv env({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", c.driver}});
        const auto r = runIn("expect scene == probe_next\nscreenshot a.png\n", {"--mute"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "1 passed, 0 failed\n");
        const auto errs = apptest::lines(r.err);
        // ASSERT rather than EXPECT, since the lines below index both entries.
        ASSERT_EQ(errs.size(), 2u) << r.err; // the fallback, then the headless screenshot's warning
        // rfind with start position 0 can match only at the beginning, so this tests that the line
        // starts with the prefix.
        EXPECT_EQ(errs[0].rfind("stuntfall: ", 0), 0u) << errs[0];
        EXPECT_NE(errs[0].find(c.reason), std::string::npos) << errs[0];
        EXPECT_NE(errs[0].find("; running headless instead"), std::string::npos) << errs[0];
        EXPECT_NE(errs[1].find("skipped: a headless run draws nothing"), std::string::npos) << errs[1];
    }
}

TEST_F(WindowedRun, AWindowAskedForInSoManyWordsIsAnErrorWithTheReason) {
    // SDL_VIDEODRIVER has to go as well: with a driver such as offscreen set, the reason would no
    // longer be the missing display.
    ScopedEnv env({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}});
    for (const char* flag : {"--windowed", "--fullscreen"}) {
        SCOPED_TRACE(flag);
        const auto r = runIn("expect scene == probe_next\n", {flag});
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty()) << r.out; // nothing ran
        // The whole of stderr is compared, so a second line, such as a note about falling back to
        // headless, would fail the test.
        EXPECT_EQ(r.err, std::string("stuntfall: ") + flag +
                             " needs a window: no display to open a window on (neither "
                             "DISPLAY nor WAYLAND_DISPLAY is set; SDL_VIDEODRIVER=offscreen draws without one)\n");
    }
}

TEST_F(WindowedRun, AScriptThatDoesNotParseStopsBeforeAnyWindowOpens) {
    // With this driver the window cannot be opened, so an attempt would leave its own error.
    // Finding the parse error and no "needs a window" shows that the script is parsed first.
    ScopedEnv env({{"SDL_VIDEODRIVER", std::string("dummy")}});
    const auto r = runIn("pointer @Play sideways\n", {"--windowed"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("test.stf:1: expected one of down up, got 'sideways'"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("needs a window"), std::string::npos) << r.err;
}

} // namespace
#endif
