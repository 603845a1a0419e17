#pragma once
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {
class SceneBuild;
struct BuiltComponent;
} // namespace detail

/// What a component type's load-time expansion (TypeBuilder::expand) may do while a scene file is built.
///
/// A short description in a file (a car: its body style, colours and tuning) can stand for a whole tree of
/// objects and components. The loader runs each expansion once every object of the file has been read, in
/// file order, with the expanding component's fields set and before any reference is linked. What it adds
/// enters the world with the rest of the scene, exactly as if the file had listed it: references written in
/// the file may point into it, the added components' own checks (TypeInfo::validate) run with the file's,
/// and lifecycle calls come only once the scene is installed. Components an expansion adds are not
/// expanded in turn. Expansions run for scene files only: a component added from code, or copied with its
/// object, does not expand.
///
/// Problems are load errors like any other, located at the expanding component (at one of its fields where
/// the file writes it); a scene with any problem loads nothing. An exception thrown by an expansion is
/// reported the same way.
class SceneExpansion {
public:
    SceneExpansion(detail::SceneBuild& build, const detail::BuiltComponent& owner);

    /// The expanding component's object. Its parents and the file's other objects exist (not yet linked).
    GameObject& object() const;

    /// A new active child of parent (the object, or an object the expansion added), at its origin.
    GameObject& addChild(GameObject& parent, std::string name);
    /// Adds a registered component type to an object of the expansion, with its default field values.
    Component& addComponent(GameObject& to, const TypeInfo& type);
    template <class T>
    T& addComponent(GameObject& to) {
        return static_cast<T&>(addComponent(to, typeOf(typeid(T))));
    }

    /// Sets reference field `field` of c (single, not an array) to the object at `path`, absolute within the
    /// scene, when the file's references are linked. A path to nothing is a load error at the expansion.
    void link(Component& c, std::string_view field, std::string path);
    /// Points reference field `field` of c wherever the file points `sourceField` of source (a component the
    /// file lists): a shared object's references written once and handed to every expansion. Returns false
    /// when the file leaves sourceField unset. The kinds of the two fields must match.
    bool linkLike(Component& c, std::string_view field, const Component& source, std::string_view sourceField);

    /// Reports a load error at the expanding component's field `field` (or at the component when empty).
    void problem(std::string_view field, std::string message);
    /// True once this expansion has reported a problem.
    bool failed() const { return m_failed; }

private:
    const TypeInfo& typeOf(std::type_index type) const;
    const FieldInfo& referenceField(const Component& c, std::string_view field) const;

    detail::SceneBuild& m_build;
    const detail::BuiltComponent& m_owner;
    bool m_failed = false;
};

} // namespace engine
