#include "app/HeadlessRun.h"

#include <cmath>
#include <ostream>

#include "app/RunStart.h"
#include "app/script/Runner.h"

namespace {

/// Loads the first scene and runs its first frame. False (with the diagnostics on err) when it fails.
bool startFirstScene(GameApp& app, const std::string& name, double frameSeconds, std::ostream& err) {
    if (!loadFirstScene(app, name, err)) return false;
    app.frame(frameSeconds);
    return !reportLoadErrors(app, name, err);
}

/// The game on its own: until it quits or the demo time is up.
int runUnscripted(GameApp& app, const std::string& scene, double frameSeconds, std::ostream& out, std::ostream& err) {
    const auto frames = static_cast<long long>(std::ceil(kHeadlessDemoSeconds / frameSeconds - 1e-6));
    long long frame = 1; // the first frame ran when the scene loaded
    for (; frame < frames && !app.platform().quitRequested(); ++frame) {
        app.frame(frameSeconds);
        if (reportLoadErrors(app, "", err)) return script::kScriptError;
    }
    out << "stuntfall: ran headless from scene " << scene << " for " << frame << " frames (" << frame * frameSeconds
        << " s), ending in scene " << app.world().sceneName()
        << (app.platform().quitRequested() ? "; the game quit" : "") << "\n";
    return 0;
}

} // namespace

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err, GameApp::ExtraTypes extra) {
    script::Script script;
    const bool scripted = !options.script.empty();
    if (scripted && !readScript(options, script, err)) return script::kScriptError;
    return runHeadlessWith(options, scripted ? &script : nullptr, out, err, std::move(extra));
}

int runHeadlessWith(const CommandLine& options, const script::Script* script, std::ostream& out, std::ostream& err,
                    GameApp::ExtraTypes extra) {
    auto app = GameApp::create(options, err, std::move(extra));
    if (!app) return script::kScriptError;
    printNotices(*app, err);
    const double frameSeconds = 1.0 / options.fps;
    const std::string first = app->firstScene();
    if (first.empty() && !script) {
        err << "stuntfall: " << app->contentRoot() << " has no scene to start in; give --scene NAME\n";
        return script::kScriptError;
    }
    // A script may load its own first scene; without one it starts in an empty world.
    if (!first.empty() && !startFirstScene(*app, first, frameSeconds, err)) return script::kScriptError;
    if (!script) return runUnscripted(*app, first, frameSeconds, out, err);
    return script::runScript(*app, *script, out, err, frameSeconds);
}
