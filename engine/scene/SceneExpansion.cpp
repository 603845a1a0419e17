/*
 * Lets a component type add objects, components and references while a scene is being built.
 * expandComponents gives each waiting component a SceneExpansion and calls its type's expand
 * function. Objects and components are created at once, while checks and references are queued in
 * the shared SceneBuild for later. Misuse, such as naming a field that is not a reference, throws,
 * and expandComponents turns the exception into a reported problem.
 */
#include "engine/scene/SceneExpansion.h"

#include <exception>
#include <stdexcept>

#include "engine/scene/detail/SceneBuild.h"

namespace engine {

namespace {

bool isReference(FieldType type) {
    return type == FieldType::ObjectRef || type == FieldType::ComponentRef || type == FieldType::Action;
}

} // namespace

SceneExpansion::SceneExpansion(detail::SceneBuild& build, const detail::BuiltComponent& owner)
    : m_build(build), m_owner(owner) {}

GameObject& SceneExpansion::object() const { return m_owner.component->gameObject(); }

GameObject& SceneExpansion::addChild(GameObject& parent, std::string name) {
    return parent.adoptChild(std::make_unique<GameObject>(parent.world(), std::move(name)));
}

Component& SceneExpansion::addComponent(GameObject& to, const TypeInfo& type) {
    if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created");
    Component& c = to.addComponent(type);
    // Queued under the owner's place in the file, since the added component has none of its own.
    // Types without a validate function need no entry.
    if (type.validate) m_build.components.push_back({Ref<Component>(&c), m_owner.at, m_owner.fieldsPointer});
    return c;
}

const TypeInfo& SceneExpansion::typeOf(std::type_index type) const {
    if (const TypeInfo* info = m_build.types().find(type)) return *info;
    throw std::logic_error(std::string("component type not registered: ") + type.name());
}

const FieldInfo& SceneExpansion::referenceField(const Component& c, std::string_view field) const {
    const FieldInfo* info = c.type().field(field);
    if (!info || !isReference(info->type))
        throw std::logic_error(c.type().name + "." + std::string(field) + " is not a reference field");
    return *info;
}

void SceneExpansion::link(Component& c, std::string_view field, std::string path) {
    const FieldInfo& info = referenceField(c, field);
    // One path can fill neither an array nor an Action, so both are refused although
    // referenceField accepts them.
    if (info.isArray || info.type == FieldType::Action)
        throw std::logic_error(c.type().name + "." + std::string(field) + " is not a single object reference");
    detail::Spot at = m_owner.at;
    at.field = c.type().name + "." + info.name;
    detail::PendingElement element;
    element.pointer = at.pointer;
    element.path = std::move(path);
    m_build.links.push_back({Ref<Component>(&c), &info, at, {element}});
}

bool SceneExpansion::linkLike(Component& c, std::string_view field, const Component& source,
                              std::string_view sourceField) {
    const FieldInfo& to = referenceField(c, field);
    const FieldInfo& from = referenceField(source, sourceField);
    // The pending elements are copied unchanged, so both fields must agree in type, in being an
    // array or not, and in the type they refer to.
    if (to.type != from.type || to.isArray != from.isArray || to.refType != from.refType)
        throw std::logic_error(c.type().name + "." + to.name + " cannot point where " + source.type().name + "." +
                               from.name + " points");
    for (std::size_t i = 0; i < m_build.links.size(); ++i) {
        const detail::PendingLink& link = m_build.links[i];
        // Fields are matched by address, so the queued link must hold the same FieldInfo object
        // that the type returns.
        if (link.component.get() != &source || link.field != &from) continue;
        // A full copy, made before the push_back, which may reallocate links and leave the
        // reference dangling.
        detail::PendingLink copy = link; // where the file wrote it, so a bad path is reported there once
        copy.component = Ref<Component>(&c);
        copy.field = &to;
        m_build.links.push_back(std::move(copy));
        return true;
    }
    return false;
}

void SceneExpansion::problem(std::string_view field, std::string message) {
    detail::Spot at = m_owner.at;
    const std::string& typeName = m_owner.component->type().name;
    if (!field.empty()) {
        const std::string pointer = m_owner.fieldsPointer + "/" + detail::JsonLineMap::escapeToken(field);
        // A field the file leaves out has no line to point at, so the place stays at the component
        // while at.field still names the field.
        if (m_build.locates(pointer)) at.pointer = pointer;
        at.field = typeName + "." + std::string(field);
    }
    m_build.report(at, std::move(message));
    m_failed = true;
}

namespace detail {

void expandComponents(SceneBuild& build) {
    // By index: an expansion's own additions never join this list, but the vector may grow elsewhere.
    for (std::size_t i = 0; i < build.expansions.size(); ++i) {
        // Copied because SceneExpansion keeps a reference to its owner, which would dangle if the
        // vector reallocated during the expansion.
        const BuiltComponent owner = build.expansions[i];
        Component* component = owner.component.get();
        if (!component) continue;
        SceneExpansion expansion(build, owner);
        try {
            component->type().expand(*component, expansion);
        } catch (const std::exception& e) { expansion.problem({}, std::string("could not be expanded: ") + e.what()); }
    }
}

} // namespace detail
} // namespace engine
