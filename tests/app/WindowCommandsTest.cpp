// The script language's window commands (screenshot, pointer, key): against a stand-in window that records
// what it was asked and runs the game's frame in each step; and headless, where they warn or stop the run.
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

#include "RunnerTestSupport.h"
#include "app/GameApp.h"
#include "app/script/Parser.h"
#include "app/script/Runner.h"
#include "frontend/Host.h"

namespace {

namespace fs = std::filesystem;
using apptest::lines;

/// Steps the game a fixed real time per frame and writes what it is asked, with the frame it was asked on.
class StandInWindow final : public frontend::Window {
public:
    explicit StandInWindow(GameApp& app) : m_app(app) {}

    // A quarter second has an exact binary value, so sums of it carry no rounding error: four
    // steps make exactly 1 s and two make exactly 0.5 s, which the wait and timeout test relies
    // on.
    double secondsPerStep = 0.25;
    int closeAfter = -1; ///< >= 0: closed once this many steps have run
    int steps = 0;
    std::vector<std::string> asked;

    // The game's frame runs first, then the screenshots asked for since the previous step are
    // written, then the count goes up. A file asked for before a step is therefore on disk when
    // that step returns.
    double step() override {
        m_app.frame(secondsPerStep);
        for (const std::string& path : m_shots) {
            // A path under a folder named "unwritable" stands for a write that fails.
            if (path.find("unwritable") != std::string::npos) continue;
            // An ofstream does not create missing folders, so without this a path such as
            // menu/a.png would fail to open. The temporary stream closes at the end of its
            // statement, which leaves the file complete before the step returns.
            fs::create_directories(fs::path(path).parent_path());
            std::ofstream(path) << "png";
        }
        // The skipped paths are dropped too, so a write that failed is not tried again in a later
        // step.
        m_shots.clear();
        ++steps;
        // The returned time is what the runner's waits and timeouts add up, so it has to match the
        // time given to the game's frame.
        return secondsPerStep;
    }
    // The sign is tested first because steps starts at 0: without that test the default of -1
    // would read as closed before the first step.
    bool closed() const override { return closeAfter >= 0 && steps >= closeAfter; }
    int run() override { return 0; }
    std::string bench(int) override { return {}; }

    int width() const override { return 640; }
    int height() const override { return 360; }
    // Accepting the request says nothing about the write, which happens in the next step. An
    // "unwritable" path is accepted here too, so the runner has to find out afterwards that no
    // file came.
    bool requestScreenshot(const std::string& path, std::string*) override {
        record("screenshot " + path);
        m_shots.push_back(path);
        return true;
    }
    // A stream prints floats without trailing zeros (120 as "120", 10.5 as "10.5"), where
    // std::to_string would give "120.000000". The expected strings in the tests depend on this.
    void holdPointer(float x, float y, bool pressed) override {
        std::ostringstream s;
        s << "pointer " << x << "," << y << (pressed ? " down" : " up");
        record(s.str());
    }
    void releasePointer() override { record("release"); }
    // The refusal comes before the recording, so an unknown key leaves no entry in the list.
    bool setKey(const std::string& name, bool down) override {
        if (name == "Nope") return false;
        record("key " + name + (down ? " down" : " up"));
        return true;
    }
    bool setPad(const std::string& name, float value) override {
        std::ostringstream s;
        s << "pad " << name << " " << value;
        record(s.str());
        return true;
    }
    /// Only the Play button is on screen, at (100, 50) 40 x 20.
    std::optional<frontend::ScreenRect> screenRectOf(const engine::GameObject& object) const override {
        // The middle of this rectangle is 100 + 40/2 = 120 across and 50 + 20/2 = 60 down, the
        // point the tests expect for a pointer aimed at Play. Other objects count as not drawn.
        if (object.name() != "Play") return std::nullopt;
        return frontend::ScreenRect{100, 50, 40, 20};
    }

private:
    // The prefix is the number of steps finished so far: "0: " marks a request made before the
    // first step, "1: " one made between the first and the second.
    void record(const std::string& what) { asked.push_back(std::to_string(steps) + ": " + what); }

    // Held by reference, so the app has to outlive the window. In play() the app is declared first
    // and is therefore destroyed last.
    GameApp& m_app;
    std::vector<std::string> m_shots;
};

class WindowCommands : public apptest::RunnerTest {
protected:
    struct Played {
        // Stays -1 when the game does not start, which matches none of the exit codes 0, 1 and 2
        // the tests compare with.
        int code = -1;
        std::string out, err;
        std::vector<std::string> asked;
        int steps = 0;
    };

    /// Plays a script in the probe scene through a stand-in window.
    Played play(const std::string& text, int closeAfter = -1) {
        CommandLine options;
        options.headless = true; // records links rather than opening them
        options.contentRoot = (m_root / "content").string();
        options.dataDir = dataDir().string();
        std::ostringstream out, err;
        // The probe component is registered under the name the scripts use for it, as in "field
        // RunnerProbe.frames".
        auto app =
            GameApp::create(options, err, [](engine::TypeRegistry& t) { t.add<apptest::RunnerProbe>("RunnerProbe"); });
        // ADD_FAILURE with a return stands in for ASSERT, which needs a function returning void.
        // Loading the scene here runs no frame, so the probe's count starts at 0 and matches the
        // steps of the window.
        if (!app || !app->world().loadSceneNow("probe")) {
            ADD_FAILURE() << "the probe game did not start: " << err.str();
            return {};
        }
        script::Script s;
        // The script has no file on disk; this name is what the diagnostics start with, as in
        // "test.stf:1:".
        s.file = "test.stf";
        std::vector<script::ParseError> errors;
        script::parseScript(text, s, errors);
        // GoogleTest evaluates the streamed message only on failure, so errors[0] is not touched
        // when the list is empty.
        EXPECT_TRUE(errors.empty()) << errors[0].message;
        StandInWindow window(*app);
        window.closeAfter = closeAfter;
        Played p;
        // The 1/60 s is the simulated frame length. With a window, waits follow the seconds its
        // step() returns instead.
        p.code = script::runScript(*app, s, out, err, 1.0 / 60, &window);
        p.out = out.str();
        p.err = err.str();
        p.asked = window.asked;
        p.steps = window.steps;
        return p;
    }
};

TEST_F(WindowCommands, EachReachesTheWindowThenRunsOneFrame) {
    const Played p = play("pointer @Play down\n"
                          "pointer /Canvas/Play up\n"
                          "pointer 10.5 -20 down\n"
                          "pointer release\n"
                          "key Up down\n"
                          "key Escape up\n"
                          "expect field RunnerProbe.frames == 6\n");
    // Six commands run one frame each, so the closing expectation sees 6 frames. The passes are
    // the two pointers aimed at Play and that expectation; raw coordinates, release and keys add
    // none.
    EXPECT_EQ(p.code, 0) << p.out << p.err;
    EXPECT_EQ(p.asked,
              (std::vector<std::string>{"0: pointer 120,60 down", "1: pointer 120,60 up", "2: pointer 10.5,-20 down",
                                        "3: release", "4: key Up down", "5: key Escape up"}));
    EXPECT_EQ(p.out, "3 passed, 0 failed\n"); // the pointer at a REF counts, as click does
}

TEST_F(WindowCommands, TheVirtualControllerTakesButtonsAndAxesInTheirRangeAndNeedsAWindow) {
    const Played p = play("pad a down\npad leftx -0.5\npad righttrigger 1\nexpect field RunnerProbe.frames == 3\n");
    EXPECT_EQ(p.code, 0) << p.out << p.err;
    // A button arrives as a number like an axis does: "down" becomes 1.
    EXPECT_EQ(p.asked, (std::vector<std::string>{"0: pad a 1", "1: pad leftx -0.5", "2: pad righttrigger 1"}));
    const Played far = play("pad lefty 2\n");
    // Code 2 means the run was stopped, as against 1 for a run that went on to its end with failed
    // expectations.
    EXPECT_EQ(far.code, 2);
    EXPECT_NE(far.err.find("pad lefty: '2' is not from -1 to 1"), std::string::npos) << far.err;
    const auto headless = run("pad start down\n");
    EXPECT_EQ(headless.code, 2);
    EXPECT_NE(headless.err.find("needs a window; this run is headless"), std::string::npos) << headless.err;
}

TEST_F(WindowCommands, APointerAtSomethingNotOnScreenIsAFailedExpectation) {
    // The frame count of 1 shows that the failed pointer still lets its frame run and that the
    // script goes on to the next line.
    const Played p = play("pointer /Canvas/Title down\nexpect field RunnerProbe.frames == 1\n");
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(lines(p.out),
              (std::vector<std::string>{"test.stf:1: expected /Canvas/Title on screen, got not drawn in the last frame",
                                        "1 passed, 1 failed"}));
    EXPECT_TRUE(p.asked.empty()); // the pointer was not moved
}

TEST_F(WindowCommands, ScreenshotsGoUnderTheDataDirectoryUnlessAbsolute) {
    const fs::path absolute = m_root / "elsewhere" / "b.png";
    const fs::path relative = dataDir() / "screenshots" / "menu" / "a.png";
    const fs::path failing = dataDir() / "screenshots" / "unwritable" / "c.png";
    // A file left from an earlier run must not pass for this one's.
    fs::create_directories(failing.parent_path());
    std::ofstream(failing) << "old";
    const Played p = play("screenshot menu/a.png\nscreenshot " + absolute.string() + "\nscreenshot unwritable/c.png\n");
    EXPECT_EQ(p.asked,
              (std::vector<std::string>{"0: screenshot " + relative.string(), "1: screenshot " + absolute.string(),
                                        "2: screenshot " + failing.string()}));
    EXPECT_TRUE(fs::exists(relative) && fs::exists(absolute));
    // A screenshot that is written adds nothing to the passes, hence 0 passed; one that is not
    // written counts as a failed expectation.
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(lines(p.out), (std::vector<std::string>{"test.stf:3: expected screenshot " + failing.string() +
                                                          " to be written, got no file (the reason is on stderr)",
                                                      "0 passed, 1 failed"}));
}

TEST_F(WindowCommands, WaitsAndTimeoutsCountTheRealSecondsOfTheWindowsFrames) {
    // Each stand-in frame covers 0.25 s: a second is four frames, whatever the simulated frame rate says.
    const Played p = play("wait 1\nexpect field RunnerProbe.frames == 4\n"
                          "wait-until field RunnerProbe.count == 1 timeout 0.5\n"
                          "expect field RunnerProbe.frames == 6\n");
    // The wait takes 1 / 0.25 = 4 frames and the timeout 0.5 / 0.25 = 2 more, which gives the 6 of
    // the last line. At 1/60 s a frame the wait alone would take 60. The timeout is the one
    // failure, and the script continues after it.
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(lines(p.out).front(), "test.stf:3: expected field RunnerProbe.count == 1 within 0.5 s, got 0");
    EXPECT_EQ(lines(p.out).back(), "2 passed, 1 failed");
}

TEST_F(WindowCommands, AnUnknownKeyOrAClosedWindowStopsTheRun) {
    // The scene expectation after the bad key would pass if it ran. The empty output shows that
    // the run stopped before it and printed no summary.
    const Played unknown = play("key Nope down\nexpect scene == probe\n");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("test.stf:1: key: no key is named 'Nope'"), std::string::npos) << unknown.err;
    EXPECT_TRUE(unknown.out.empty()) << unknown.out;

    const Played closed = play("frames 2\nframes 5\nexpect scene == probe\n", 3);
    EXPECT_EQ(closed.code, 2);
    EXPECT_NE(closed.err.find("test.stf:2: the window was closed before the script ended"), std::string::npos)
        << closed.err;
    EXPECT_EQ(closed.steps, 3);
}

TEST_F(WindowCommands, HeadlessAScreenshotWarnsAndThePointerAndKeysStopTheRun) {
    const auto shot = run("screenshot a.png\nexpect field RunnerProbe.frames == 2\n");
    EXPECT_EQ(shot.code, 0) << shot.out; // the frame ran (the first scene's first frame was one)
    const std::string path = (dataDir() / "screenshots" / "a.png").string();
    // Compared as a whole, so the warning has to be the only thing on stderr. run() reports the
    // script by its full path, unlike the bare name play() uses.
    EXPECT_EQ(shot.err, scriptPath() + ":1: screenshot " + path + " skipped: a headless run draws nothing\n");
    EXPECT_FALSE(fs::exists(path));

    // One line for each form: a pointer at an object, at coordinates, released, and a key. Each
    // has to be refused, even the release, which moves nothing.
    for (const char* line : {"pointer @Play down", "pointer 1 2 up", "pointer release", "key Up down"}) {
        SCOPED_TRACE(line);
        const auto r = run(std::string(line) + "\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(":1: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("needs a window; this run is headless"), std::string::npos) << r.err;
    }
}

} // namespace
