#include "engine/scene/detail/SceneBuild.h"

#include "engine/World.h"

namespace engine::detail {

SceneBuild::SceneBuild(World& world, std::string file, std::string_view text, std::vector<Diagnostic>& diagnostics)
    : m_world(world), m_file(std::move(file)), m_lines(text), m_diagnostics(diagnostics) {
    for (auto& dup : m_lines.duplicateKeys()) reportAtLine(dup.line, "key \"" + dup.key + "\" appears twice");
}

TypeRegistry& SceneBuild::types() const { return m_world.types(); }

void SceneBuild::report(const Spot& at, std::string message) {
    const int line = m_lines.lineOf(at.pointer);
    if (!at.subject.empty()) message = at.subject + ": " + message;
    if (!m_seen.emplace(line, at.field, message).second) return;
    m_diagnostics.push_back({m_file, at.objectPath, at.field, std::move(message), line});
    ++m_reported;
}

void SceneBuild::reportAtLine(int line, std::string message) {
    if (!m_seen.emplace(line, std::string(), message).second) return;
    m_diagnostics.push_back({m_file, {}, {}, std::move(message), line});
    ++m_reported;
}

std::string SceneBuild::expand(std::string text) const {
    if (m_copyIndex.empty() || text.find('{') == std::string::npos) return text;
    return substituteIndex(text, m_copyIndex.back());
}

} // namespace engine::detail
