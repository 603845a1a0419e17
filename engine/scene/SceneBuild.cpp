/*
 * Keeps what the steps of a scene build share: the scene file and its includes with their line
 * maps, the include stack, and the problems found. Places are JSON pointers: one starting with
 * "#n" belongs to m_files[n], one without "#" to the scene file at index 0, and report turns
 * either into a label and line. enterInclude loads a name through load the first time and keeps
 * the outcome, failed or not, for later uses.
 */
#include "engine/scene/detail/SceneBuild.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/World.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/detail/JsonParse.h"

namespace engine::detail {

bool isContentPath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::istringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    // getline yields no empty part after a final slash, so "cars/" passes the loop as just "cars"
    // and has to be refused here.
    return name.back() != '/';
}

SceneBuild::SceneBuild(World& world, std::string file, std::string_view text, std::vector<Diagnostic>& diagnostics,
                       IncludeReader includes)
    : m_world(world), m_includes(std::move(includes)), m_diagnostics(diagnostics) {
    // The scene file must be the first entry, because fileOf falls back to index 0.
    m_files.push_back(std::make_unique<File>(File{std::move(file), JsonLineMap(text)}));
    for (auto& dup : m_files.front()->lines.duplicateKeys())
        reportInFile(m_files.front()->label, dup.line, "key \"" + dup.key + "\" appears twice");
}

SceneBuild::~SceneBuild() = default;

TypeRegistry& SceneBuild::types() const { return m_world.types(); }

// Splits off the file prefix: "#2/objects/0" gives m_files[2] and "/objects/0". A prefix with no
// readable index, or one past the end, gives the scene file with an empty pointer.
std::pair<const SceneBuild::File*, std::string_view> SceneBuild::fileOf(std::string_view pointer) const {
    if (!pointer.starts_with('#')) return {m_files.front().get(), pointer};
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(pointer.data() + 1, pointer.data() + pointer.size(), index);
    if (error != std::errc() || index >= m_files.size()) return {m_files.front().get(), {}};
    return {m_files[index].get(), pointer.substr(static_cast<std::size_t>(end - pointer.data()))};
}

bool SceneBuild::locates(std::string_view pointer) const {
    const auto [file, within] = fileOf(pointer);
    return file->lines.lineOf(within) > 0;
}

void SceneBuild::report(const Spot& at, std::string message) {
    const auto [file, within] = fileOf(at.pointer);
    if (!at.subject.empty()) message = at.subject + ": " + message;
    add(file->label, file->lines.lineOf(within), at.objectPath, at.field, std::move(message));
}

void SceneBuild::reportInFile(const std::string& label, int line, std::string message) {
    add(label, line, {}, {}, std::move(message));
}

void SceneBuild::add(const std::string& label, int line, const std::string& objectPath, const std::string& field,
                     std::string message) {
    // objectPath is left out of the key, so the same mistake seen through many copies of a
    // repeated object is listed once, with the path of the first copy.
    auto key = std::make_tuple(label, line, field, std::move(message));
    if (m_reported >= SceneLimits::kMaxReports) {
        // A broken file of many copies must not cost a diagnostic, or a remembered one, per copy.
        if (m_seen.contains(key)) return;
        // Only a problem not listed before gets this far, so repeats of listed ones do not trigger
        // the closing note from reportUnlisted.
        m_unlisted = true;
        ++m_reported;
        return;
    }
    const auto [seen, added] = m_seen.insert(std::move(key));
    if (!added) return;
    m_diagnostics.push_back({label, objectPath, field, std::get<3>(*seen), line});
    ++m_reported;
}

void SceneBuild::reportUnlisted() {
    if (m_unlisted)
        m_diagnostics.push_back(
            {file(),
             {},
             {},
             "more problems, not listed: a file lists its first " + std::to_string(SceneLimits::kMaxReports),
             0});
}

// On success the name stays on m_includeStack until the caller calls leaveInclude. A null result
// with an empty refusal means load has already reported the problem in the included file itself,
// so there is nothing to add where the include stands.
const IncludedFile* SceneBuild::enterInclude(const std::string& name, std::string& refusal) {
    refusal.clear();
    auto it = m_included.find(name); // only usable names are kept
    if (it == m_included.end() && (!isContentPath(name) || !name.ends_with(".json"))) {
        refusal = "expects a .json file below the content root (\"cars/Cars.json\"), got \"" + name + "\"";
        return nullptr;
    }
    // Checked even for names already loaded: when A includes B and B includes A, the stack still
    // holds A, and following it again would never end.
    if (name == file() || std::find(m_includeStack.begin(), m_includeStack.end(), name) != m_includeStack.end()) {
        refusal = name + " includes itself";
        return nullptr;
    }
    if (m_includeStack.size() >= SceneLimits::kMaxIncludeDepth) {
        refusal = "includes nest deeper than " + std::to_string(SceneLimits::kMaxIncludeDepth);
        return nullptr;
    }
    if (it == m_included.end()) it = m_included.emplace(name, load(name)).first;
    refusal = it->second.refusal;
    if (!it->second.file) return nullptr;
    m_includeStack.push_back(name);
    return it->second.file.get();
}

SceneBuild::Inclusion SceneBuild::load(const std::string& name) {
    std::optional<std::string> text = m_includes ? m_includes(name) : std::nullopt;
    if (!text) return {nullptr, m_includes ? "no such file: " + name : "this scene cannot include files"};
    Json doc;
    std::string error;
    int line = 0;
    if (!parseJson(*text, doc, error, line)) {
        // No File is registered for this name yet, so the problem is placed by label and line
        // instead of by pointer.
        reportInFile(name, line, std::move(error));
        return {};
    }
    // Taken before the push, so it is the index the new file will get: the first include is "#1".
    const std::string base = "#" + std::to_string(m_files.size());
    m_files.push_back(std::make_unique<File>(File{name, JsonLineMap(*text)}));
    for (auto& dup : m_files.back()->lines.duplicateKeys())
        reportInFile(name, dup.line, "key \"" + dup.key + "\" appears twice");
    if (!doc.is_object() || !doc.contains("objects")) {
        reportInFile(name, 1, "an included file is an object {\"objects\": [...]}");
        return {};
    }
    for (auto& [key, value] : doc.items())
        if (key != "objects")
            report({base + "/" + JsonLineMap::escapeToken(key), {}, {}, {}}, "unknown key \"" + key + "\" in a file");
    return {std::make_unique<IncludedFile>(IncludedFile{base + "/objects", std::move(doc["objects"])}), {}};
}

std::string SceneBuild::expand(std::string text) const {
    if (m_copyIndex.empty() || text.find('{') == std::string::npos) return text;
    // With nested repeats, the innermost copy index is the one filled in.
    return substituteIndex(text, m_copyIndex.back());
}

} // namespace engine::detail
