#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneSource.h"

namespace engine {

/// Builds scenes from JSON files `<contentRoot>/scenes/<name>.json`: `{"objects": [...]}`, each object with
/// a name, tag, active flag, local position, Euler rotation (degrees) and scale, components with their
/// enabled flag and field values, and children.
///
/// - Plain fields are set as each component is built, in the order its reflection table declares them
///   (so a value that clamps sees its range first); references and bound calls are set in a second pass
///   once every object exists, so loading fires no bound call.
/// - A reference is an absolute path within the scene ("/Canvas/Panel") or null; a component reference
///   takes the first component of the field's type on that object.
/// - A bound call is "/Path:Type.Operation" with an optional argument "(3)", "(2.5)" or "(\"text\")"; it
///   goes to the first component on the object that is or derives from Type. An operation that takes a
///   number may be bound without one: value controls call it with their new value.
/// - `"repeat": {"count", "columns", "step", "rowStep"}` makes copies of an object with `{i}` (index) and
///   `{n}` (index + 1) replaced in its strings (the innermost repeat's index in nested ones); an array
///   field may be `{"each": "/Path{i}", "count": n}`.
/// - `{"include": "cars/Cars.json"}` in a list of objects stands for the objects of that file (a file like a
///   scene, `{"objects": [...]}`, named relative to the content root), read as if written in its place:
///   their paths start where the include stands, and their references are paths of the whole scene.
///   Problems in it are reported against that file. A file is read once however often it is included.
/// - Every file (the scene's own and each included one) is held to SceneLimits::kMaxFileBytes, JSON
///   nesting and no NUL byte; the scene as a whole, with what its includes bring, to the limits on objects,
///   components, object depth and written-out size, checked before anything is built.
/// - A component type may expand at load (TypeInfo::expand, see SceneExpansion): once every object is
///   read, each such component adds what it stands for to its object, before references are linked.
///
/// Every problem is reported, not just the first (up to SceneLimits::kMaxReports for all its files, then one
/// line that counts the rest), as a Diagnostic naming the file (relative to the content root), the line,
/// the object path and the `Component.field`; a scene with any problem builds nothing.
class JsonSceneSource : public SceneSource {
public:
    explicit JsonSceneSource(std::string contentRoot);

    const std::string& contentRoot() const { return m_contentRoot; }

    bool build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
               std::vector<Diagnostic>& diagnostics) override;

    /// Reads a file that a scene includes, by its name relative to the content root; nothing when missing.
    /// It may stop reading one byte past SceneLimits::kMaxFileBytes: such a file is refused anyway.
    using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;

    /// Builds the roots of a scene from JSON text; fileLabel names it in diagnostics ("scenes/Menu.json").
    /// Returns false, adding to diagnostics and leaving roots untouched, on any problem. Without an include
    /// reader, a scene that includes a file does not load.
    static bool parseText(World& world, std::string_view fileLabel, std::string_view json,
                          std::vector<std::unique_ptr<GameObject>>& roots, std::vector<Diagnostic>& diagnostics,
                          const IncludeReader& includes = {});

private:
    std::string m_contentRoot;
};

} // namespace engine
