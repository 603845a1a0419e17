#pragma once
#include <string>
#include <vector>

namespace engine {

/// The scenes a content root ships: every `.json` file under `<contentRoot>/scenes/`, named as scene
/// loading names them (the path below scenes/ without the extension, "/" between folders).
class SceneCatalog {
public:
    explicit SceneCatalog(std::string contentRoot);

    /// Every scene name, sorted. Empty when the folder does not exist.
    std::vector<std::string> sceneNames() const;
    bool contains(const std::string& name) const;
    /// The file scene `name` is loaded from.
    std::string pathOf(const std::string& name) const;

private:
    std::string m_contentRoot;
};

} // namespace engine
