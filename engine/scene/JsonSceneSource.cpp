#include "engine/scene/JsonSceneSource.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// nlohmann's position counts bytes read, up to and including the offending one.
int lineAtByte(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(text.size(), byte > 0 ? byte - 1 : 0);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." without the
// parts that the diagnostic already carries.
std::string parseErrorText(const Json::parse_error& e) {
    std::string what = e.what();
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
        what.erase(0, close + 2);
    if (what.starts_with("parse error at line ")) {
        const std::size_t column = what.find("column ");
        const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
        if (column != std::string::npos && colon != std::string::npos) {
            const std::string col = what.substr(column, colon - column);
            what = what.substr(colon + 2) + " (" + col + ")";
        }
    }
    return "not valid JSON: " + what;
}

bool isSceneName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::istringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Problems that keep the text from being parsed at all: a NUL byte (the parser would take it for the end of
// the text and ignore what follows) and nesting past the limit (deep values cost stack further on).
bool screenText(std::string_view fileLabel, std::string_view json, std::vector<Diagnostic>& diagnostics) {
    if (const std::size_t nul = json.find('\0'); nul != std::string_view::npos) {
        diagnostics.push_back({std::string(fileLabel),
                               {},
                               {},
                               "not valid JSON: a NUL byte (a scene file is text)",
                               lineAtByte(json, nul + 1)});
        return false;
    }
    if (const int line = detail::lineOfExcessNesting(json, SceneLimits::kMaxNesting)) {
        diagnostics.push_back(
            {std::string(fileLabel),
             {},
             {},
             "arrays and objects nest deeper than " + std::to_string(SceneLimits::kMaxNesting) + " levels",
             line});
        return false;
    }
    return true;
}

} // namespace

JsonSceneSource::JsonSceneSource(std::string contentRoot) : m_contentRoot(std::move(contentRoot)) {}

bool JsonSceneSource::build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                            std::vector<Diagnostic>& diagnostics) {
    const std::string label = "scenes/" + name + ".json";
    if (!isSceneName(name)) {
        diagnostics.push_back({label, {}, {}, "not a scene name: \"" + name + "\""});
        return false;
    }
    std::ifstream in(m_contentRoot + "/" + label, std::ios::binary);
    if (!in) {
        diagnostics.push_back({label, {}, {}, "no such scene file under " + m_contentRoot});
        return false;
    }
    std::string text(SceneLimits::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        diagnostics.push_back({label, {}, {}, "could not read the scene file"});
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > SceneLimits::kMaxFileBytes) {
        diagnostics.push_back({label,
                               {},
                               {},
                               "larger than " + std::to_string(SceneLimits::kMaxFileBytes >> 20) +
                                   " MiB, the most a scene file may hold"});
        return false;
    }
    return parseText(world, label, text, roots, diagnostics);
}

bool JsonSceneSource::parseText(World& world, std::string_view fileLabel, std::string_view json,
                                std::vector<std::unique_ptr<GameObject>>& roots, std::vector<Diagnostic>& diagnostics) {
    if (!screenText(fileLabel, json, diagnostics)) return false;
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        diagnostics.push_back({std::string(fileLabel), {}, {}, parseErrorText(e), lineAtByte(json, e.byte)});
        return false;
    } catch (const Json::exception& e) {
        // A number too large for a double: the parser says which, not where.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        diagnostics.push_back({std::string(fileLabel), {}, {}, "not valid JSON: " + what});
        return false;
    }
    const std::size_t firstNew = diagnostics.size();
    detail::SceneBuild build(world, std::string(fileLabel), json, diagnostics);
    std::vector<std::unique_ptr<GameObject>> built;
    if (!doc.is_object() || !doc.contains("objects")) {
        build.reportAtLine(1, "a scene is an object {\"objects\": [...]}");
    } else {
        for (auto& [key, value] : doc.items())
            if (key != "objects")
                build.report({"/" + detail::JsonLineMap::escapeToken(key), {}, {}, {}},
                             "unknown key \"" + key + "\" in a scene");
        if (detail::checkSceneLimits(build, doc["objects"], "/objects")) {
            detail::readSceneObjects(build, doc["objects"], "/objects", built);
            detail::resolveLinks(build, built);
            detail::validateComponents(build);
        }
    }
    // In file order: the reader walks fields in table order and references after objects.
    std::stable_sort(diagnostics.begin() + static_cast<std::ptrdiff_t>(firstNew), diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    build.reportUnlisted();
    if (build.failed()) return false;
    for (auto& root : built) roots.push_back(std::move(root));
    return true;
}

} // namespace engine
