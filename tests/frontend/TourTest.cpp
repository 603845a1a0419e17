// A player's first minute in a real window: the splash, the menu's panels (main, mode selection, a level
// list, the quit dialog) pressed with the pointer, then a drive on the proving ground; a screenshot of each
// must have the window's size and show a picture.
#include <functional>

#include "PngCheck.h"
#include "WindowTestSupport.h"
#include "engine/World.h"

namespace frontendtest {
namespace {

/// One stop of the tour: wait until `ready` holds (at most `timeout` s), give the UI a few frames, take a
/// screenshot, then do `then` (press something) and go on.
struct Stop {
    std::string shot;
    std::function<bool()> ready;
    std::function<void(frontend::FrameContext&)> then;
};

class Tour {
public:
    Tour(GameHost& host, std::vector<Stop> stops, std::string dir)
        : m_host(host), m_stops(std::move(stops)), m_dir(std::move(dir)) {}

    /// The host's step: walks the stops one frame at a time.
    bool frame(frontend::FrameContext& ctx) {
        if (m_index >= m_stops.size()) return ++m_tail < 3; // let the last press land
        Stop& s = m_stops[m_index];
        const double now = m_host.world().time().unscaledTime();
        if (m_since < 0) m_since = now;
        if (!m_readyAt && (s.ready ? s.ready() : true)) m_readyAt = m_frame;
        if (!m_readyAt && now - m_since > 20) {
            ADD_FAILURE() << "gave up waiting for " << s.shot;
            return false;
        }
        ++m_frame;
        if (!m_readyAt || m_frame - *m_readyAt < 6) return true;
        if (!m_shotTaken && !s.shot.empty()) {
            ctx.requestScreenshot(m_dir + "/" + s.shot);
            shots.push_back(m_dir + "/" + s.shot);
            m_shotTaken = true;
            return true;
        }
        if (s.then) s.then(ctx);
        m_readyAt.reset();
        m_shotTaken = false;
        m_since = -1;
        ++m_index;
        return true;
    }

    std::vector<std::string> shots;

private:
    GameHost& m_host;
    std::vector<Stop> m_stops;
    std::string m_dir;
    size_t m_index = 0;
    int m_frame = 0, m_tail = 0;
    std::optional<int> m_readyAt;
    bool m_shotTaken = false;
    double m_since = -1;
};

TEST(Window, TheSplashTheMenusPanelsAndADriveAllDraw) {
    const std::string dir = freshDir("tour");
    GameHost host(dir + "/data");
    host.load("Splash");
    engine::World& world = host.world();
    auto active = [&](const char* path) {
        return [&world, path] {
            auto* o = world.findPath(path);
            return o && o->activeInHierarchy();
        };
    };
    // The pointer over an object, pressed or let go: a press stop followed by a release stop is a tap.
    auto pointer = [&world](const char* path, bool down) {
        return [&world, path, down](frontend::FrameContext& ctx) {
            auto* o = world.findPath(path);
            auto r = o ? ctx.screenRectOf(*o) : std::nullopt;
            ASSERT_TRUE(r.has_value()) << path << " is not on screen";
            ctx.holdPointer(r->centreX(), r->centreY(), down);
        };
    };
    auto press = [&](const char* path) { return pointer(path, true); };
    engine::Vec3 start(0);
    auto release = [&](const char* path) { return pointer(path, false); };
    std::vector<Stop> stops = {
        {"splash.png", nullptr, nullptr},
        {"menu-main.png", [&] { return world.sceneName() == "VelUser"; }, press("/Canvas/MainPanel/Play")},
        {"", nullptr, release("/Canvas/MainPanel/Play")},
        {"menu-modes.png", active("/Canvas/ModeSelection"), press("/Canvas/ModeSelection/MegaRamps")},
        {"", nullptr, release("/Canvas/ModeSelection/MegaRamps")},
        {"menu-levels.png", active("/Canvas/Ramptrack"),
         [&](frontend::FrameContext& ctx) { ctx.setKey("Escape", true); }},
        {"", nullptr, [&](frontend::FrameContext& ctx) { ctx.setKey("Escape", false); }},
        {"", active("/Canvas/ModeSelection"), [&](frontend::FrameContext& ctx) { ctx.setKey("Escape", true); }},
        {"", nullptr, [&](frontend::FrameContext& ctx) { ctx.setKey("Escape", false); }},
        {"", active("/Canvas/MainPanel"), press("/Canvas/MainPanel/Quit")},
        {"", nullptr, release("/Canvas/MainPanel/Quit")},
        // Leaving the menu shows an interstitial over the quit dialog: Esc closes it before the drive.
        {"menu-quit.png", active("/Canvas/QuitPanel"),
         [&](frontend::FrameContext& ctx) { ctx.setKey("Escape", true); }},
        {"", nullptr,
         [&](frontend::FrameContext& ctx) {
             ctx.setKey("Escape", false);
             EXPECT_FALSE(host.ads().interstitial().has_value());
             world.loadScene("ProvingGround");
         }},
        {"", [&] { return world.sceneName() == "ProvingGround"; },
         [&](frontend::FrameContext& ctx) {
             start = world.findPath("/TestCar")->position();
             auto r = ctx.screenRectOf(*world.findPath("/Canvas/DriveControls/Accelerator"));
             ASSERT_TRUE(r.has_value());
             ctx.holdPointer(r->centreX(), r->centreY(), true);
         }},
        {"drive.png", [&] { return glm::distance(world.findPath("/TestCar")->position(), start) > 5; }, nullptr},
    };
    Tour tour(host, stops, dir);
    host.step = [&](int, frontend::FrameContext& ctx) { return tour.frame(ctx); };
    ASSERT_EQ(frontend::runWindowed(host, testWindow(960, 540)), 0);
    int checked = 0;
    for (const std::string& shot : tour.shots) {
        std::string why;
        EXPECT_TRUE(checkScreenshot(shot, 960, 540, why)) << why;
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

} // namespace
} // namespace frontendtest
