#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

/// One problem found while loading data: where it is and what is wrong.
struct Diagnostic {
    std::string file;
    std::string objectPath; ///< "/Root/Child", or empty for the file as a whole
    std::string field;      ///< "Component.field", or empty
    std::string message;
    int line = 0; ///< line in the file where known, else 0

    /// "file:line: /Object/Path: Component.field: message", leaving out the parts that are unknown.
    std::string toString() const;
};

/// Builds scenes by name. The world installs what it builds only when it reports no diagnostics.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Builds the root objects of scene `name` (not yet in the world). Returns false with diagnostics on
    /// any problem; nothing it built is then used.
    virtual bool build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                       std::vector<Diagnostic>& diagnostics) = 0;
};

} // namespace engine
