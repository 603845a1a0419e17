#include "app/WindowedRun.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/DataDirectory.h"
#include "app/GameApp.h"
#include "app/HeadlessRun.h"
#include "app/RunStart.h"
#include "app/script/Runner.h"
#include "engine/options/OptionsFile.h"
#include "frontend/Host.h"
#include "frontend/OptionsSync.h"
#include "sdk/ads/HouseAds.h"

namespace {

/// The game as the window sees it. The window opens before the game is built, so that a machine without a
/// display builds nothing twice; the game is bound before the window's first frame.
class WindowHost final : public frontend::Host {
public:
    void bind(GameApp& app) { m_app = &app; }

    engine::World& world() override { return m_app->world(); }
    engine::AdsView* adsView() override { return &m_app->ads(); }
    /// An automation script steps the window itself (Window::step() in place of the simulated clock).
    void beforeFrame(double, frontend::FrameContext&) override {}
    void frame(double realSeconds) override { m_app->frame(realSeconds); }
    double simulationSeconds() const override { return m_app->simulationSeconds(); }
    bool scriptRunning() const override { return false; }
    /// The game quit (0), or a scene it asked for failed to load (2).
    std::optional<int> exitCode() const override {
        if (!m_app->world().loadErrors().empty()) return script::kScriptError;
        if (m_app->platform().quitRequested()) return 0;
        return std::nullopt;
    }

private:
    GameApp* m_app = nullptr;
};

/// The window as the player's options (with the command line's over them) ask for it.
frontend::WindowOptions windowOptions(const CommandLine& options, const engine::Options& saved,
                                      const std::string& dataDir) {
    const engine::Options now = engine::PlayerOptions::withOverrides(saved, optionOverrides(options));
    frontend::WindowOptions w;
    w.width = now.windowWidth;
    w.height = now.windowHeight;
    w.sizeGiven = options.width > 0;
    w.fullscreen = now.fullscreen;
    w.vsync = now.vsync;
    w.mute = options.mute;
    w.benchFrames = options.benchFrames;
    w.quality = frontend::renderQualityFor(now.quality);
    w.screenshotDir = dataDir + "/screenshots";
    return w;
}

/// Why no window can be seen here, before asking SDL, which would otherwise fall back to drawing offscreen
/// where nobody sees it: no display server is named, and no video driver was chosen by hand. Empty when one
/// is.
std::string missingDisplay() {
    auto given = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (given("DISPLAY") || given("WAYLAND_DISPLAY") || given("SDL_VIDEODRIVER")) return {};
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set; SDL_VIDEODRIVER=offscreen "
           "draws without one)";
}

/// No window could open: a headless run instead, unless the player asked for a window in so many words.
int withoutWindow(const CommandLine& options, const script::Script* script, const std::string& reason,
                  std::ostream& out, std::ostream& err) {
    if (options.windowed || options.fullscreen) {
        err << "stuntfall: --" << (options.fullscreen ? "fullscreen" : "windowed") << " needs a window: " << reason
            << "\n";
        return script::kScriptError;
    }
    err << "stuntfall: " << reason << "; running headless instead\n";
    CommandLine headless = options;
    headless.headless = true;
    headless.benchFrames = 0;
    return runHeadlessWith(headless, script, out, err);
}

/// The game's first scene and its first frame, drawn. False (with the reason on err) when it fails.
bool startFirstScene(GameApp& app, frontend::Window& window, std::ostream& err) {
    const std::string first = app.firstScene();
    if (first.empty()) return true; // a script may load its own first scene
    if (!loadFirstScene(app, first, err)) return false;
    window.step();
    return !reportLoadErrors(app, first, err);
}

int playScript(GameApp& app, frontend::Window& window, const script::Script& script, const CommandLine& options,
               std::ostream& out, std::ostream& err) {
    const int code = script::runScript(app, script, out, err, 1.0 / options.fps, &window);
    if (options.benchFrames > 0 && code != script::kScriptError) out << window.bench(options.benchFrames) << std::endl;
    return code;
}

int play(GameApp& app, frontend::Window& window, std::ostream& err) {
    const int code = window.run();
    reportLoadErrors(app, "", err);
    return code;
}

} // namespace

int runWindowed(const CommandLine& options) { return runInWindow(options, std::cout, std::cerr); }

int runInWindow(const CommandLine& options, std::ostream& out, std::ostream& err) {
    script::Script script;
    const bool scripted = !options.script.empty();
    if (scripted && !readScript(options, script, err)) return script::kScriptError;
    std::string problem;
    const std::string dataDir = resolveDataDirectory(options.dataDir, problem);
    if (dataDir.empty()) {
        err << "stuntfall: " << problem << "\n";
        return script::kScriptError;
    }
    if (const std::string busy = options.noSave ? std::string() : dataDirectoryInUse(dataDir); !busy.empty()) {
        err << "stuntfall: " << busy << "\n"; // before a window opens for a game that cannot start
        return script::kScriptError;
    }
    // Torn down in reverse: the window (which still holds the game's sounds) before the game, the host last.
    WindowHost host;
    std::unique_ptr<GameApp> app;
    std::string reason = missingDisplay();
    std::unique_ptr<frontend::Window> window;
    auto loaded = std::make_unique<engine::LoadedOptions>(engine::loadOptionsFile(GameApp::optionsPath(dataDir)));
    if (!loaded->warning.empty()) err << "stuntfall: " << loaded->warning << "\n";
    bool refused = false;
    if (reason.empty())
        window = frontend::openWindow(host, windowOptions(options, loaded->options, dataDir), reason, &refused);
    if (refused) {
        err << "stuntfall: --size: " << reason << "\n";
        return script::kScriptError;
    }
    if (!window) return withoutWindow(options, scripted ? &script : nullptr, reason, out, err);
    CommandLine windowed = options;
    windowed.headless = false;
    app = GameApp::create(windowed, err, {}, std::move(loaded));
    if (!app) return script::kScriptError;
    printNotices(*app, err); // the window shows them too
    host.bind(*app);
    if (!scripted && app->firstScene().empty()) {
        err << "stuntfall: " << app->contentRoot() << " has no scene to start in; give --scene NAME\n";
        return script::kScriptError;
    }
    if (!startFirstScene(*app, *window, err)) return script::kScriptError;
    return scripted ? playScript(*app, *window, script, options, out, err) : play(*app, *window, err);
}
