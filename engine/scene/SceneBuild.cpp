#include "engine/scene/detail/SceneBuild.h"

#include "engine/World.h"
#include "engine/scene/SceneLimits.h"

namespace engine::detail {

SceneBuild::SceneBuild(World& world, std::string file, std::string_view text, std::vector<Diagnostic>& diagnostics)
    : m_world(world), m_file(std::move(file)), m_lines(text), m_diagnostics(diagnostics) {
    for (auto& dup : m_lines.duplicateKeys()) reportAtLine(dup.line, "key \"" + dup.key + "\" appears twice");
}

TypeRegistry& SceneBuild::types() const { return m_world.types(); }

void SceneBuild::report(const Spot& at, std::string message) {
    if (!at.subject.empty()) message = at.subject + ": " + message;
    add(m_lines.lineOf(at.pointer), at.objectPath, at.field, std::move(message));
}

void SceneBuild::reportAtLine(int line, std::string message) { add(line, {}, {}, std::move(message)); }

void SceneBuild::add(int line, const std::string& objectPath, const std::string& field, std::string message) {
    if (m_reported >= SceneLimits::kMaxReports) {
        m_unlisted = true; // a broken file of many copies must not cost a diagnostic per copy
        ++m_reported;
        return;
    }
    if (!m_seen.emplace(line, field, message).second) return;
    m_diagnostics.push_back({m_file, objectPath, field, std::move(message), line});
    ++m_reported;
}

void SceneBuild::reportUnlisted() {
    if (m_unlisted)
        m_diagnostics.push_back(
            {m_file,
             {},
             {},
             "more problems, not listed: a file lists its first " + std::to_string(SceneLimits::kMaxReports),
             0});
}

std::string SceneBuild::expand(std::string text) const {
    if (m_copyIndex.empty() || text.find('{') == std::string::npos) return text;
    return substituteIndex(text, m_copyIndex.back());
}

} // namespace engine::detail
