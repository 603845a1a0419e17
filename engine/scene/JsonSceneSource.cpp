/*
 * Turns a named scene file into root objects, or into diagnostics. build() checks the name, reads
 * the file and passes its text to parseText(), which parses it, checks limits, and then reads,
 * expands, links and validates objects. One SceneBuild carries the state between these passes, and
 * their order matters: expansion may add components that references point to. Objects gather in a
 * local list, and the caller's roots are extended just at the end, once nothing has failed.
 */
#include "engine/scene/JsonSceneSource.h"

#include <algorithm>
#include <fstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/detail/JsonParse.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine {

namespace {

// The file's bytes, but no more than one past the most a scene file may hold (so that a larger one is
// refused without being read whole); nothing when it cannot be opened or read.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and sets the fail state, yet its bytes count, so
    // gcount() decides and not the stream's state.
    while (text.size() <= SceneLimits::kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets eof and fail but not bad, so bad() singles out a real read error.
    if (in.bad()) return std::nullopt;
    // The loop can overshoot by most of a chunk. The one extra byte kept is enough for the
    // parser's size check to refuse the text.
    if (text.size() > SceneLimits::kMaxFileBytes) text.resize(SceneLimits::kMaxFileBytes + 1);
    return text;
}

} // namespace

JsonSceneSource::JsonSceneSource(std::string contentRoot) : m_contentRoot(std::move(contentRoot)) {}

bool JsonSceneSource::build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                            std::vector<Diagnostic>& diagnostics) {
    const std::string label = "scenes/" + name + ".json";
    if (!detail::isContentPath(name)) {
        diagnostics.push_back({label, {}, {}, "not a scene name: \"" + name + "\""});
        return false;
    }
    const std::string path = m_contentRoot + "/" + label;
    // Opened once just to tell a missing file from one that fails while being read; each has its
    // own message.
    if (!std::ifstream(path, std::ios::binary)) {
        diagnostics.push_back({label, {}, {}, "no such scene file under " + m_contentRoot});
        return false;
    }
    std::optional<std::string> text = readFile(path);
    if (!text) {
        diagnostics.push_back({label, {}, {}, "could not read the scene file"});
        return false;
    }
    const IncludeReader includes = [this](const std::string& file) { return readFile(m_contentRoot + "/" + file); };
    return parseText(world, label, *text, roots, diagnostics, includes);
}

bool JsonSceneSource::parseText(World& world, std::string_view fileLabel, std::string_view json,
                                std::vector<std::unique_ptr<GameObject>>& roots, std::vector<Diagnostic>& diagnostics,
                                const IncludeReader& includes) {
    detail::Json doc;
    std::string error;
    int errorLine = 0;
    if (!detail::parseJson(json, doc, error, errorLine)) {
        diagnostics.push_back({std::string(fileLabel), {}, {}, error, errorLine});
        return false;
    }
    // Entries the caller already had stay in front and are left out of the sort.
    const std::size_t firstNew = diagnostics.size();
    detail::SceneBuild build(world, std::string(fileLabel), json, diagnostics, includes);
    std::vector<std::unique_ptr<GameObject>> built;
    if (!doc.is_object() || !doc.contains("objects")) {
        build.reportInFile(build.file(), 1, "a scene is an object {\"objects\": [...]}");
    } else {
        for (auto& [key, value] : doc.items())
            if (key != "objects")
                build.report({"/" + detail::JsonLineMap::escapeToken(key), {}, {}, {}},
                             "unknown key \"" + key + "\" in a scene");
        if (detail::checkSceneLimits(build, doc["objects"], "/objects")) {
            detail::readSceneObjects(build, doc["objects"], "/objects", built);
            detail::expandComponents(build);
            detail::resolveLinks(build, built);
            detail::validateComponents(build);
        }
    }
    // In file order, the scene's own file first: the reader walks fields in table order and references
    // after objects.
    std::stable_sort(diagnostics.begin() + static_cast<std::ptrdiff_t>(firstNew), diagnostics.end(),
                     [&](const Diagnostic& a, const Diagnostic& b) {
                         // Ranks the scene's own file first, then other files by name, then by
                         // line. The sort is stable, so problems on one line keep the order in
                         // which they were found.
                         const bool aOwn = a.file == fileLabel, bOwn = b.file == fileLabel;
                         if (aOwn != bOwn) return aOwn;
                         return a.file == b.file ? a.line < b.line : a.file < b.file;
                     });
    // Comes after the sort so that what it adds stays at the end.
    build.reportUnlisted();
    if (build.failed()) return false;
    for (auto& root : built) roots.push_back(std::move(root));
    return true;
}

} // namespace engine
