#include "engine/scene/detail/SceneBuild.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/World.h"

namespace engine::detail {

namespace {

constexpr std::size_t kMaxIncludeDepth = 8;

} // namespace

bool isContentPath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::istringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return name.back() != '/';
}

SceneBuild::SceneBuild(World& world, std::string file, std::string_view text, std::vector<Diagnostic>& diagnostics,
                       IncludeReader includes)
    : m_world(world), m_includes(std::move(includes)), m_diagnostics(diagnostics) {
    m_files.push_back(std::make_unique<File>(File{std::move(file), JsonLineMap(text)}));
    for (auto& dup : m_files.front()->lines.duplicateKeys())
        reportInFile(m_files.front()->label, dup.line, "key \"" + dup.key + "\" appears twice");
}

TypeRegistry& SceneBuild::types() const { return m_world.types(); }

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
    const int line = file->lines.lineOf(within);
    if (!at.subject.empty()) message = at.subject + ": " + message;
    if (!m_seen.emplace(file->label, line, at.field, message).second) return;
    m_diagnostics.push_back({file->label, at.objectPath, at.field, std::move(message), line});
    ++m_reported;
}

void SceneBuild::reportInFile(const std::string& label, int line, std::string message) {
    if (!m_seen.emplace(label, line, std::string(), message).second) return;
    m_diagnostics.push_back({label, {}, {}, std::move(message), line});
    ++m_reported;
}

std::optional<std::string> SceneBuild::readInclude(const std::string& name, const Spot& at) {
    if (!isContentPath(name) || !name.ends_with(".json")) {
        report(at, "expects a .json file below the content root (\"cars/Cars.json\"), got \"" + name + "\"");
        return std::nullopt;
    }
    if (name == m_files.front()->label ||
        std::find(m_includeStack.begin(), m_includeStack.end(), name) != m_includeStack.end()) {
        report(at, name + " includes itself");
        return std::nullopt;
    }
    if (m_includeStack.size() >= kMaxIncludeDepth) {
        report(at, "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
        return std::nullopt;
    }
    std::optional<std::string> text = m_includes ? m_includes(name) : std::nullopt;
    if (!text) report(at, m_includes ? "no such file: " + name : "this scene cannot include files");
    return text;
}

std::string SceneBuild::beginInclude(const std::string& name, std::string_view text) {
    const std::string base = "#" + std::to_string(m_files.size());
    m_files.push_back(std::make_unique<File>(File{name, JsonLineMap(text)}));
    m_includeStack.push_back(name);
    for (auto& dup : m_files.back()->lines.duplicateKeys())
        reportInFile(name, dup.line, "key \"" + dup.key + "\" appears twice");
    return base;
}

std::string SceneBuild::expand(std::string text) const {
    if (m_copyIndex.empty() || text.find('{') == std::string::npos) return text;
    return substituteIndex(text, m_copyIndex.back());
}

} // namespace engine::detail
