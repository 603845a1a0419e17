/*
 * Lists scene files and maps between names and paths, reading the disk on each query and treating
 * file system errors as absence instead of throwing.
 */
#include "engine/scene/SceneCatalog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

SceneCatalog::SceneCatalog(std::string contentRoot) : m_contentRoot(std::move(contentRoot)) {}

std::vector<std::string> SceneCatalog::sceneNames() const {
    std::vector<std::string> names;
    const fs::path folder = fs::path(m_contentRoot) / "scenes";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    // An error while advancing ends the walk, and the names found so far are still returned.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // For example, scenes/city/night.json becomes "city/night".
        fs::path relative = it->path().lexically_relative(folder);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SceneCatalog::contains(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(pathOf(name), ec);
}

std::string SceneCatalog::pathOf(const std::string& name) const {
    // The extension is appended, not replaced, so a name with a dot survives: "a.b" gives
    // "a.b.json".
    return (fs::path(m_contentRoot) / "scenes" / (name + ".json")).string();
}

} // namespace engine
