#pragma once
// What the windowed front end needs from the application, and what it offers back each frame. The
// application implements Host (the front end includes nothing of app/) and calls frontend::runWindowed.
#include <memory>
#include <optional>
#include <string>

#include "frontend/render/RenderQuality.h"

namespace engine {
class AdsView;
class GameObject;
class World;
} // namespace engine

namespace frontend {

/// How the window opens and the run ends.
struct WindowOptions {
    int width = 1280; ///< px, of the window's drawable area
    int height = 720; ///< px
    /// The size came from the command line: one the display or OpenGL cannot take is refused rather than
    /// fitted (see openWindow).
    bool sizeGiven = false;
    bool fullscreen = false; ///< a borderless window over the desktop
    bool vsync = true;
    bool mute = false; ///< open no sound device (SDL's dummy driver), play nothing
    /// After the automation script (if any) ends, run this many more frames, print the frame-time line
    /// on stdout and end the run. 0: no benchmark.
    int benchFrames = 0;
    /// Where F12 writes its screenshots (created if missing); "" is the working directory.
    std::string screenshotDir;
    std::string title = "Stuntfall";
    /// How much the 3D view draws; none: low on a software renderer (llvmpipe), else high.
    std::optional<RenderQuality> quality;
};

/// A rectangle in window pixels, origin at the top left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    float centreX() const { return x + width / 2; }
    float centreY() const { return y + height / 2; }
};

/// Services the front end offers the host during Host::beforeFrame, for automation scripts in a window.
class FrameContext {
public:
    virtual ~FrameContext() = default;
    /// Window size in px.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Writes a PNG of this frame, once it is drawn, to path (folders are created). Returns false, with a
    /// reason in error, only for a request that cannot work (an empty path).
    virtual bool requestScreenshot(const std::string& path, std::string* error = nullptr) = 0;
    /// Holds a synthetic pointer (mouse or finger) at a window position, pressed or not, until the next call
    /// or releasePointer(). It presses buttons and on-screen controls exactly as the real mouse does.
    virtual void holdPointer(float x, float y, bool pressed) = 0;
    /// Gives the pointer back to the real mouse.
    virtual void releasePointer() = 0;
    /// Holds a key down or lets it go, by SDL key name ("Up", "W", "Space", "Escape", "R", "F12").
    /// Returns false for a name SDL does not know.
    virtual bool setKey(const std::string& keyName, bool down) = 0;
    /// Presses a button of a virtual game controller or moves one of its axes, by SDL controller name ("a",
    /// "dpdown", "start"; "leftx", "righttrigger" from -1 to 1), as a real controller would. Returns false for
    /// a name SDL does not know or when no virtual controller can be attached.
    virtual bool setPad(const std::string& name, float value) = 0;
    /// Where a UI object was drawn in the last frame (its RectLayout's rectangle), if it was drawn.
    virtual std::optional<ScreenRect> screenRectOf(const engine::GameObject& object) const = 0;
};

/// The running game as the front end sees it. Implemented by the application.
class Host {
public:
    virtual ~Host() = default;
    virtual engine::World& world() = 0;
    /// What the ads service shows: the front end draws its banners, cards and videos (and closes them when
    /// the player does); nullptr when there is no ads service.
    virtual engine::AdsView* adsView() = 0;
    /// Once per frame, after window input and before frame(): the automation script runs here, in real
    /// time (realSeconds since the last frame).
    virtual void beforeFrame(double realSeconds, FrameContext& frame) = 0;
    /// One frame of the game: the world's frame and whatever the host ticks beside it (the rewarded
    /// video's countdown).
    virtual void frame(double realSeconds) = 0;
    /// Real seconds spent in physics steps since the start, for the benchmark's breakdown (the rest of
    /// frame() counts as scripts). 0 when the host does not measure it.
    virtual double simulationSeconds() const { return 0; }
    /// True while an automation script has commands left (benchmark frames start after it ends).
    virtual bool scriptRunning() const = 0;
    /// Set when the run should end (the script's quit or failure, a fatal error): the process exit code.
    virtual std::optional<int> exitCode() const = 0;
};

/// An open game window that the application drives: either it plays on its own (run()), or an automation
/// script's runner calls step() wherever a headless run would advance one frame.
class Window : public FrameContext {
public:
    /// One frame: window events, the keyboard and controllers into the world's controls, the host's
    /// beforeFrame and frame (with the real time since the last step), sound, the UI's presses, the 3D view,
    /// the UI, screenshots, and the swap. Returns the real seconds the frame covered (s).
    virtual double step() = 0;
    /// The player closed the window (or the system asked the game to quit).
    virtual bool closed() const = 0;
    /// Steps until the window closes or the host sets an exit code. With WindowOptions::benchFrames set, once
    /// the host's script has ended it runs the benchmark instead and prints its line on stdout. Returns the
    /// host's exit code (0 when the window was closed).
    virtual int run() = 0;
    /// Runs `frames` frames with the swap interval off and returns the line
    /// "N frames: F fps (simulation A ms, scripts B ms, drawing C ms, UI D ms per frame)".
    virtual std::string bench(int frames) = 0;
};

/// Opens a window on the host's game. Returns null with a reason (no display, no OpenGL 3.3 core context);
/// `refused` is set when it is the size the options insist on that the display or OpenGL cannot take.
std::unique_ptr<Window> openWindow(Host& host, const WindowOptions& options, std::string& error,
                                   bool* refused = nullptr);

/// openWindow then Window::run(): prints the reason on stderr and returns 1 when the window cannot open.
int runWindowed(Host& host, const WindowOptions& options);

} // namespace frontend
