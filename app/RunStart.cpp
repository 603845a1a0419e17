/*
 * Does the groundwork of a run: checks the content folder and the scene name, parses the script,
 * loads the first scene and turns load problems into text on the caller's stream. The start check
 * and the script reading need no built game, so bad input can be turned down before one exists;
 * the rest work on a live GameApp's world. Script parsing and the help text both build their own
 * set of declared controls, so they agree on the names.
 */
#include "app/RunStart.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/GameApp.h"
#include "app/TypeRegistration.h"
#include "app/script/Parser.h"
#include "engine/scene/SceneCatalog.h"

namespace {

void printDiagnostics(const std::vector<engine::Diagnostic>& problems, std::ostream& err) {
    for (const engine::Diagnostic& d : problems) err << "  " << d.toString() << "\n";
}

/// The controls the game declares, without building the game: what scripts are checked against before a run.
engine::Controls declaredControls() {
    engine::Controls declared;
    declareAllControls(declared);
    return declared;
}

} // namespace

std::string checkStart(const CommandLine& options) {
    // With the error_code overload, a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentRoot, ec))
        return "--content " + options.contentRoot + ": no such folder";
    const engine::SceneCatalog catalog(options.contentRoot);
    // No --scene is accepted here; the catalog is only asked about a name that was given.
    if (options.scene.empty() || catalog.contains(options.scene)) return {};
    std::string known;
    for (const std::string& name : catalog.sceneNames()) known += (known.empty() ? "" : ", ") + name;
    return "--scene " + options.scene + ": " + options.contentRoot + "/scenes has no such scene; " +
           (known.empty() ? "it has none" : "the scenes there are " + known);
}

bool readScript(const CommandLine& options, script::Script& script, std::ostream& err) {
    std::vector<script::ParseError> errors;
    // The parser gets a pointer to this local, so it has to live until loadScript returns.
    const engine::Controls declared = declaredControls();
    if (script::loadScript(options.script, script, errors, {&declared})) return true;
    for (const auto& e : errors) {
        err << script.file;
        // An error without a positive line number concerns no single line and prints as `FILE:
        // message`.
        if (e.line > 0) err << ":" << e.line;
        err << ": " << e.message << "\n";
    }
    return false;
}

bool loadFirstScene(GameApp& app, const std::string& name, std::ostream& err) {
    std::vector<engine::Diagnostic> problems;
    if (app.world().loadSceneNow(name, &problems)) return true;
    err << "stuntfall: scene " << name << " failed to load\n";
    printDiagnostics(problems, err);
    return false;
}

void printNotices(GameApp& app, std::ostream& err) {
    // The callback keeps a reference to err, so the stream must outlive the watch.
    app.world().notices().watch([&err](const std::string& notice) { err << "stuntfall: notice: " << notice << "\n"; });
}

bool reportLoadErrors(GameApp& app, const std::string& from, std::ostream& err) {
    if (app.world().loadErrors().empty()) return false;
    err << "stuntfall: a scene the game loaded" << (from.empty() ? "" : " from " + from) << " failed to load\n";
    printDiagnostics(app.world().loadErrors(), err);
    return true;
}

std::string scriptHelpText() { return script::helpText(declaredControls()); }
