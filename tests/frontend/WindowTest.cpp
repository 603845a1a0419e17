// Real frames in a real window (SDL's offscreen driver): what is drawn, and what pointers and keys press.
#include <array>
#include <chrono>
#include <stb_image.h>

#include "PngCheck.h"
#include "WindowTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace frontendtest {
namespace {

using frontend::FrameContext;

/// A test's frames as a list of actions, one per frame; the run ends after the last.
Step sequence(std::vector<std::function<void(FrameContext&)>> frames) {
    // The list is moved into the closure because the Step outlives this call. An empty entry is a
    // frame with nothing to do, and the call after the last entry ends the run: four entries act
    // on frames 0 to 3, and frame 4 returns false.
    return [frames = std::move(frames)](int frame, FrameContext& ctx) {
        if (frame >= static_cast<int>(frames.size())) return false;
        if (frames[static_cast<size_t>(frame)]) frames[static_cast<size_t>(frame)](ctx);
        return true;
    };
}

/// Counts a button's clicks.
int* countClicks(TestHost& host, const std::string& path) {
    // The caller owns the counter, while the listener keeps its bare address, so it has to live
    // until the last click; the tests hold it in a unique_ptr across the run. For a path that
    // isn't found the test fails and the count stays 0.
    auto* counter = new int(0);
    engine::GameObject* o = host.world().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (o) o->getComponent<engine::Button>()->addListener([counter] { ++*counter; });
    return counter;
}

/// The RGB of one pixel of a PNG.
std::array<int, 3> pixel(const std::string& file, int x, int y) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!data || x >= w || y >= h) return {-1, -1, -1};
    // Rows lie one after another from the top, three bytes a pixel since stbi_load was asked for
    // three channels: (160, 90) in a picture 320 wide starts at 3 * (90 * 320 + 160) = byte 86880.
    const unsigned char* p = data + 3 * (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x));
    std::array<int, 3> rgb{p[0], p[1], p[2]};
    stbi_image_free(data);
    return rgb;
}

TEST(Window, ScreenshotOfTheShowcaseHasTheWindowSizeAndAPicture) {
    TestHost host;
    host.load("frontend_showcase");
    const std::string file = freshDir("showcase") + "/shot.png";
    host.step = sequence({{}, {}, [&](FrameContext& ctx) { ctx.requestScreenshot(file); }, {}});
    ASSERT_EQ(frontend::runWindowed(host, testWindow(640, 360)), 0);
    std::string why;
    EXPECT_TRUE(checkScreenshot(file, 640, 360, why)) << why;
}

TEST(Window, TheEnabledCameraWithTheHighestDepthDraws) {
    TestHost host;
    host.load("frontend_cameras");
    const std::string dir = freshDir("cameras");
    // The near camera goes off on a frame of its own, so the second shot is of a later frame,
    // drawn without it.
    host.step = sequence({
        {},
        [&](FrameContext& ctx) { ctx.requestScreenshot(dir + "/near.png"); },
        [&](FrameContext&) { host.world().findPath("/Near")->getComponent<engine::Camera>()->setEnabled(false); },
        [&](FrameContext& ctx) { ctx.requestScreenshot(dir + "/far.png"); },
        {},
    });
    ASSERT_EQ(frontend::runWindowed(host, testWindow(320, 180)), 0);
    // (160, 90) is the middle of the 320 × 180 window. Red there means /Near drew, blue means /Far
    // did; the limits leave room for shading, and checking both channels rules out white and
    // black.
    auto nearCentre = pixel(dir + "/near.png", 160, 90), farCentre = pixel(dir + "/far.png", 160, 90);
    EXPECT_GT(nearCentre[0], 200);
    EXPECT_LT(nearCentre[2], 60);
    EXPECT_GT(farCentre[2], 200);
    EXPECT_LT(farCentre[0], 60);
}

/// Presses at a window point for one frame and lets go at another the next.
std::vector<std::function<void(FrameContext&)>> tap(float x, float y, float releaseX, float releaseY) {
    // Press and release go on separate frames, and an empty third leaves the click one to land.
    // The captures are copies because the actions run after this returns.
    return {[=](FrameContext& ctx) { ctx.holdPointer(x, y, true); },
            [=](FrameContext& ctx) { ctx.holdPointer(releaseX, releaseY, false); },
            {}};
}

struct TapCase {
    const char* what;
    float x, y, releaseX, releaseY; ///< window px of a 640 × 360 window (half the reference layout)
    int underClicks;
};

// GoogleTest finds this through the namespace of TapCase; without it a failing case would be shown
// as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class Taps : public ::testing::TestWithParam<TapCase> {};

TEST_P(Taps, ClickTheTopmostButtonUnderThePointer) {
    const TapCase& c = GetParam();
    TestHost host;
    host.load("frontend_ui");
    std::unique_ptr<int> under(countClicks(host, "/Canvas/Under"));
    std::unique_ptr<int> locked(countClicks(host, "/Canvas/Locked"));
    // A lambda called on the spot builds the list before the Step is made: layout, press, release,
    // empty, so the pointer goes down on frame 1.
    host.step = sequence([&] {
        auto frames = tap(c.x, c.y, c.releaseX, c.releaseY);
        frames.insert(frames.begin(), std::function<void(FrameContext&)>{}); // one frame to lay the UI out
        return frames;
    }());
    ASSERT_EQ(frontend::runWindowed(host, testWindow()), 0);
    EXPECT_EQ(*under, c.underClicks) << c.what;
    EXPECT_EQ(*locked, 0) << c.what;
}

// "Under" spans x 70..270, y 55..105 of the window; "Cover" (an image) lies over x 220..320, y 45..115.
INSTANTIATE_TEST_SUITE_P(Window, Taps,
                         ::testing::Values(TapCase{"press and let go on the button", 120, 80, 120, 80, 1},
                                           TapCase{"on the icon of the button, a child image", 110, 80, 110, 80, 1},
                                           TapCase{"on the part an image covers", 250, 80, 250, 80, 0},
                                           TapCase{"pressed on the button, let go off it", 120, 80, 120, 300, 0},
                                           TapCase{"pressed off the button, let go on it", 120, 300, 120, 80, 0},
                                           TapCase{"on a button that is not interactable", 495, 80, 495, 80, 0}),
                         [](const auto& p) { return caseName(p.param.what); });

TEST(Window, DraggingMovesSlidersAndTheGearLever) {
    TestHost host;
    host.load("frontend_ui");
    auto* volume = host.world().findPath("/Canvas/Volume")->getComponent<engine::Slider>();
    auto* gear = host.world().findPath("/Canvas/Gear")->getComponent<engine::Scrollbar>();
    float volumeMid = -1;
    // Volume spans x 220..420 at y 180; Gear spans y 105..255 at x 570 (value 0 at the bottom).
    host.step = sequence({
        {},
        [](FrameContext& ctx) { ctx.holdPointer(230, 180, true); },
        [](FrameContext& ctx) { ctx.holdPointer(370, 180, true); },
        [&](FrameContext& ctx) {
            // One frame after the pointer moved to 370: (370 - 220) / 200 is 0.75 of the track,
            // and 0.75 of a range of 10 is 7.5. The pointer then goes to 500, past the end at 420.
            volumeMid = volume->value();
            ctx.holdPointer(500, 180, true);
        },
        [](FrameContext& ctx) { ctx.holdPointer(500, 180, false); },
        [](FrameContext& ctx) { ctx.holdPointer(570, 250, true); },
        [](FrameContext& ctx) { ctx.holdPointer(570, 100, true); },
        [](FrameContext& ctx) { ctx.holdPointer(570, 100, false); },
        {},
    });
    ASSERT_EQ(frontend::runWindowed(host, testWindow()), 0);
    EXPECT_NEAR(volumeMid, 7.5f, 0.1f);
    EXPECT_FLOAT_EQ(volume->value(), 10); // dragged past the end, it stays at the end
    // The lever was dragged from 250 to 100, above its top at 105, so it stops at the upper end,
    // 1.
    EXPECT_FLOAT_EQ(gear->value(), 1);
}

TEST(Window, KeysHoldTheNamedControlsAndLeaveAScriptsInputAlone) {
    TestHost host;
    host.load("frontend_ui");
    engine::Controls& controls = host.world().controls();
    // Each starts at a value its check below would refuse, so a frame that never ran can't pass
    // for a right answer.
    float throttleHeld = -1, steerHeld = 0, throttleLetGo = -1;
    host.step = sequence({
        [&](FrameContext&) { controls.set("brake", 0.5f); },
        [](FrameContext& ctx) {
            ASSERT_TRUE(ctx.setKey("Up", true));
            ASSERT_TRUE(ctx.setKey("A", true));
        },
        [&](FrameContext& ctx) {
            // Keys set on one frame are read on the next, once a frame has run with them held.
            throttleHeld = controls.get("throttle");
            steerHeld = controls.get("steer");
            ctx.setKey("Up", false);
        },
        [&](FrameContext& ctx) {
            throttleLetGo = controls.get("throttle");
            EXPECT_FALSE(ctx.setKey("NoSuchKey", true));
        },
    });
    ASSERT_EQ(frontend::runWindowed(host, testWindow(320, 180)), 0);
    EXPECT_EQ(throttleHeld, 1);
    EXPECT_EQ(steerHeld, -1);
    EXPECT_EQ(throttleLetGo, 0);
    // Neither Up nor A drives the brake, so the 0.5 from frame 0 must still be there.
    EXPECT_EQ(controls.get("brake"), 0.5f);
}

TEST(Window, F5TogglesTheAutopilotWhoeverHeldIt) {
    TestHost host;
    host.load("frontend_ui");
    engine::Controls& controls = host.world().controls();
    std::vector<float> seen;
    auto pressF5 = [](FrameContext& ctx) { ctx.setKey("F5", true); };
    auto releaseF5 = [&](FrameContext& ctx) {
        // Read before the key goes up, one frame after it went down, so a change here comes from
        // the press.
        seen.push_back(controls.get("autopilot"));
        ctx.setKey("F5", false);
    };
    host.step = sequence({
        {},
        pressF5,
        releaseF5,                                                         // off to on
        [&](FrameContext&) { seen.push_back(controls.get("autopilot")); }, // held while the key is up
        pressF5,
        releaseF5,                                            // on to off
        [&](FrameContext&) { controls.set("autopilot", 1); }, // a script turns it on
        pressF5,
        releaseF5, // and the key turns it off
    });
    ASSERT_EQ(frontend::runWindowed(host, testWindow(320, 180)), 0);
    // Frame by frame: 1 after the first press, 1 with the key up, 0 after the second press, and 0
    // after the third, which found the 1 a script had set.
    EXPECT_EQ(seen, (std::vector<float>{1, 1, 0, 0}));
}

TEST(Window, EscapePressesTheTopmostWayBack) {
    TestHost host;
    host.load("frontend_ui");
    std::unique_ptr<int> no(countClicks(host, "/Canvas/Dialog/No"));
    std::unique_ptr<int> quit(countClicks(host, "/Canvas/Menu/Quit"));
    int noAfterFirst = -1, quitAfterFirst = -1;
    host.step = sequence({
        {},
        [](FrameContext& ctx) { ctx.setKey("Escape", true); },
        [&](FrameContext& ctx) {
            // Copied here because by the end of the run the second Escape has added its own click.
            noAfterFirst = *no;
            quitAfterFirst = *quit;
            ctx.setKey("Escape", false);
            // Hidden by hand, so that the second Escape meets the menu; the key was let go first
            // so that it counts as a new press.
            host.world().findPath("/Canvas/Dialog")->setActive(false);
        },
        {},
        [](FrameContext& ctx) { ctx.setKey("Escape", true); },
        {},
    });
    ASSERT_EQ(frontend::runWindowed(host, testWindow(320, 180)), 0);
    EXPECT_EQ(noAfterFirst, 1);
    EXPECT_EQ(quitAfterFirst, 0);
    EXPECT_EQ(*quit, 1);
}

TEST(Window, AnInterstitialCoversTheGameUntilItsCloseButtonIsPressed) {
    TestHost host;
    host.load("frontend_ui");
    // The tap at (120, 80) is the one that clicks this button once in Taps; here the interstitial
    // has to take it.
    std::unique_ptr<int> under(countClicks(host, "/Canvas/Under"));
    bool shownAfterTap = false;
    host.step = sequence({
        [&](FrameContext&) { host.ads().showInterstitial(2); },
        [](FrameContext& ctx) { ctx.holdPointer(120, 80, true); },
        [](FrameContext& ctx) { ctx.holdPointer(120, 80, false); },
        [&](FrameContext& ctx) {
            shownAfterTap = host.ads().interstitial().has_value();
            // The close button sits in the top right corner.
            ctx.holdPointer(static_cast<float>(ctx.width()) - 30, 30, true);
        },
        [](FrameContext& ctx) { ctx.holdPointer(static_cast<float>(ctx.width()) - 30, 30, false); },
        {},
    });
    ASSERT_EQ(frontend::runWindowed(host, testWindow()), 0);
    EXPECT_TRUE(shownAfterTap);
    EXPECT_EQ(*under, 0);
    EXPECT_FALSE(host.ads().interstitial().has_value());
}

} // namespace
} // namespace frontendtest

namespace frontendtest {
namespace {

TEST(Window, APointerHoldsAnOnScreenPedalUntilLetGo) {
    TestHost host;
    host.load("frontend_pedals");
    auto pedal = [&](const char* path) {
        return host.world().findPath(path)->getComponent<vehiclekit::PedalControl>();
    };
    float gasHeld = -1, gasDraggedOff = -1, brakeHeld = -1;
    // Frames 2 and 7 fall to the default and only pass time, and frame 8 ends the run. Frame 0
    // does nothing so that the UI is laid out before screenRectOf is asked.
    host.step = [&](int frame, frontend::FrameContext& ctx) {
        auto centre = [&](const char* path) { return *ctx.screenRectOf(*host.world().findPath(path)); };
        switch (frame) {
        case 0: return true;
        case 1: ctx.holdPointer(centre("/Canvas/Gas").centreX(), centre("/Canvas/Gas").centreY(), true); return true;
        case 3:
            gasHeld = pedal("/Canvas/Gas")->pressed();
            ctx.holdPointer(10, 10, true);
            return true;
        case 4:
            gasDraggedOff = pedal("/Canvas/Gas")->pressed();
            ctx.holdPointer(10, 10, false);
            return true;
        case 5:
            ctx.holdPointer(centre("/Canvas/Brake").centreX(), centre("/Canvas/Brake").centreY(), true);
            return true;
        case 6:
            brakeHeld = pedal("/Canvas/Brake")->pressed();
            ctx.releasePointer();
            return true;
        default: return frame < 8;
        }
    };
    ASSERT_EQ(frontend::runWindowed(host, testWindow()), 0);
    EXPECT_EQ(gasHeld, 1);
    EXPECT_EQ(gasDraggedOff, 1) << "a pedal stays held while its pointer is, wherever it moves";
    EXPECT_EQ(pedal("/Canvas/Gas")->pressed(), 0);
    EXPECT_EQ(brakeHeld, 0) << "a pedal that is not interactable takes no press";
}

} // namespace
} // namespace frontendtest

namespace frontendtest {
namespace {

// A panel the model shows at once is drawn coming in: clear on the frame it opens, in full a moment later.
TEST(Window, APanelThatOpensFadesInRatherThanPopping) {
    TestHost host;
    host.load("frontend_ui");
    engine::GameObject* menu = host.world().findPath("/Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    const std::string dir = freshDir("fade");
    std::chrono::steady_clock::time_point opened;
    bool shot = false;
    host.step = [&](int frame, FrameContext& ctx) {
        // Three frames pass with the menu hidden, so frame 3 is an opening. The shot is asked for
        // on that same frame, to catch the panel before it has faded in.
        if (frame == 0) menu->setActive(false);
        if (frame == 3) {
            menu->setActive(true);
            ctx.requestScreenshot(dir + "/opening.png");
            opened = std::chrono::steady_clock::now();
        }
        // Waits by the clock because frames without vsync come at whatever rate the machine
        // manages, so a count says little about the time passed.
        if (frame > 3 && !shot && std::chrono::steady_clock::now() - opened > std::chrono::milliseconds(600)) {
            ctx.requestScreenshot(dir + "/open.png");
            shot = true;
            return true;
        }
        // Ends one frame after the second shot is asked for; the cap stops a run that never gets
        // there.
        return !shot && frame < 100000;
    };
    ASSERT_EQ(frontend::runWindowed(host, testWindow()), 0);
    // "Quit", a red button in the menu, spans x 120..220, y 285..325 of the window; its label is in the middle.
    const auto opening = pixel(dir + "/opening.png", 132, 300), open = pixel(dir + "/open.png", 132, 300);
    // Red less green measures the hue rather than the brightness: a grey of any shade gives 0.
    EXPECT_LT(opening[0] - opening[1], 40) << "no red yet on the frame the menu opens";
    EXPECT_GT(open[0], 170) << "the button in full once it has come in";
    EXPECT_LT(open[1], 110);
}

} // namespace
} // namespace frontendtest
