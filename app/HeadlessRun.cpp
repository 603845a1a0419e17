#include "app/HeadlessRun.h"

#include <cmath>
#include <ostream>

#include "app/script/Parser.h"
#include "app/script/Runner.h"

namespace {

void printDiagnostics(const std::vector<engine::Diagnostic>& problems, std::ostream& err) {
    for (const engine::Diagnostic& d : problems) err << "  " << d.toString() << "\n";
}

/// Loads the first scene and runs its first frame. False (with the diagnostics on err) when it fails.
bool startFirstScene(GameApp& app, const std::string& name, double frameSeconds, std::ostream& err) {
    std::vector<engine::Diagnostic> problems;
    if (!app.world().loadSceneNow(name, &problems)) {
        err << "stuntfall: scene " << name << " failed to load\n";
        printDiagnostics(problems, err);
        return false;
    }
    app.frame(frameSeconds);
    if (app.world().loadErrors().empty()) return true;
    err << "stuntfall: a scene the game loaded from " << name << " failed to load\n";
    printDiagnostics(app.world().loadErrors(), err);
    return false;
}

/// The game on its own: until it quits or the demo time is up.
int runUnscripted(GameApp& app, const std::string& scene, double frameSeconds, std::ostream& out, std::ostream& err) {
    const auto frames = static_cast<long long>(std::ceil(kHeadlessDemoSeconds / frameSeconds - 1e-6));
    long long frame = 1; // the first frame ran when the scene loaded
    for (; frame < frames && !app.platform().quitRequested(); ++frame) {
        app.frame(frameSeconds);
        if (!app.world().loadErrors().empty()) {
            err << "stuntfall: a scene the game loaded failed to load\n";
            printDiagnostics(app.world().loadErrors(), err);
            return script::kScriptError;
        }
    }
    out << "stuntfall: ran headless from scene " << scene << " for " << frame << " frames (" << frame * frameSeconds
        << " s), ending in scene " << app.world().sceneName() << (app.platform().quitRequested() ? "; the game quit" : "")
        << "\n";
    return 0;
}

void printParseErrors(const script::Script& s, const std::vector<script::ParseError>& errors, std::ostream& err) {
    for (const auto& e : errors) {
        err << s.file;
        if (e.line > 0) err << ":" << e.line;
        err << ": " << e.message << "\n";
    }
}

} // namespace

int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err, GameApp::ExtraTypes extra) {
    script::Script script;
    const bool scripted = !options.script.empty();
    if (scripted) {
        std::vector<script::ParseError> errors;
        if (!script::loadScript(options.script, script, errors)) {
            printParseErrors(script, errors, err);
            return script::kScriptError;
        }
    }
    auto app = GameApp::create(options, err, std::move(extra));
    if (!app) return script::kScriptError;
    const double frameSeconds = 1.0 / options.fps;
    const std::string first = app->firstScene();
    if (first.empty() && !scripted) {
        err << "stuntfall: " << app->contentRoot() << " has no scene to start in; give --scene NAME\n";
        return script::kScriptError;
    }
    // A script may load its own first scene; without one it starts in an empty world.
    if (!first.empty() && !startFirstScene(*app, first, frameSeconds, err)) return script::kScriptError;
    if (!scripted) return runUnscripted(*app, first, frameSeconds, out, err);
    return script::runScript(*app, script, out, err, frameSeconds);
}
