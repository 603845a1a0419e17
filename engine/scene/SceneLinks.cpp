// Second pass of a scene build: references and bound calls, once every object of the scene exists.
#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine::detail {

namespace {

// The first component on an object that is, or derives from, a registered type.
Component* firstOfType(const GameObject& object, const TypeInfo& type) {
    for (auto& c : object.components()) {
        const auto& lineage = c->type().lineage;
        if (std::find(lineage.begin(), lineage.end(), type.type) != lineage.end()) return c.get();
    }
    return nullptr;
}

/// Finds built objects by path as findByPath does (the first of a name wins). Each level's children are
/// indexed by name the first time a path passes through it, so many links to many siblings cost time in
/// proportion to the scene, not to their product.
class PathIndex {
public:
    using Objects = std::vector<std::unique_ptr<GameObject>>;
    explicit PathIndex(const Objects& roots) : m_roots(roots) {}

    GameObject* find(std::string_view path) {
        if (path.size() < 2 || path.front() != '/') return nullptr;
        const Objects* level = &m_roots;
        GameObject* current = nullptr;
        for (std::size_t start = 1; start <= path.size();) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const Names& names = namesOf(*level);
            const auto it = names.find(path.substr(start, end - start));
            if (it == names.end()) return nullptr;
            current = it->second;
            level = &current->children();
            start = end + 1;
        }
        return current;
    }

private:
    using Names = std::unordered_map<std::string_view, GameObject*>;

    const Names& namesOf(const Objects& level) {
        auto [it, added] = m_levels.try_emplace(&level);
        if (added)
            for (const auto& object : level) it->second.emplace(object->name(), object.get());
        return it->second;
    }

    const Objects& m_roots;
    std::unordered_map<const Objects*, Names> m_levels;
};

// The value one element stands for, or nothing (reported) when what it names is missing.
std::optional<Value> resolveElement(SceneBuild& build, const PendingLink& link, const PendingElement& e,
                                    const std::string& prefix, PathIndex& objects) {
    const FieldInfo& field = *link.field;
    Spot at = link.at;
    at.pointer = e.pointer;
    if (e.null) {
        if (field.type == FieldType::ObjectRef) return Value(Ref<GameObject>());
        return Value(Ref<Component>());
    }
    GameObject* object = objects.find(e.path);
    if (!object) {
        build.report(at, prefix + "no object at " + e.path);
        return std::nullopt;
    }
    switch (field.type) {
    case FieldType::ObjectRef: return Value(Ref<GameObject>(object));
    case FieldType::ComponentRef:
        if (Component* picked = field.pick ? field.pick(*object) : nullptr) return Value(Ref<Component>(picked));
        build.report(at, prefix + e.path + " has no " + field.refType + " component");
        return std::nullopt;
    case FieldType::Action:
        if (Component* target = firstOfType(*object, *e.actionType))
            return Value(ActionBinding{Ref<Component>(target), e.op, e.arg});
        build.report(at, prefix + e.path + " has no " + e.actionType->name + " component");
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace

void resolveLinks(SceneBuild& build, const std::vector<std::unique_ptr<GameObject>>& roots) {
    PathIndex objects(roots);
    for (const PendingLink& link : build.links) {
        Component* component = link.component.get();
        if (!component) continue;
        ValueList values;
        bool complete = true;
        for (std::size_t i = 0; i < link.elements.size(); ++i) {
            const std::string prefix = link.field->isArray ? "element " + std::to_string(i) + ": " : "";
            std::optional<Value> v = resolveElement(build, link, link.elements[i], prefix, objects);
            if (v) values.push_back(std::move(*v));
            else complete = false;
        }
        if (!complete || (!link.field->isArray && values.size() != 1)) continue;
        try {
            link.field->set(*component, link.field->isArray ? Value(std::move(values)) : values.front());
        } catch (const std::exception& e) { build.report(link.at, std::string("could not be set: ") + e.what()); }
    }
}

void validateComponents(SceneBuild& build) {
    for (const BuiltComponent& built : build.components) {
        Component* component = built.component.get();
        if (!component) continue;
        const TypeInfo& type = component->type();
        std::vector<FieldProblem> problems;
        try {
            problems = type.validate(*component);
        } catch (const std::exception& e) {
            build.report(built.at, std::string("check failed: ") + e.what());
            continue;
        }
        for (FieldProblem& problem : problems) {
            // At the field's value when the file sets it, else at the component.
            Spot at = built.at;
            const std::string fieldPointer = built.fieldsPointer + "/" + JsonLineMap::escapeToken(problem.field);
            if (build.locates(fieldPointer)) at.pointer = fieldPointer;
            if (!problem.field.empty()) at.field = type.name + "." + problem.field;
            build.report(at, std::move(problem.message));
        }
    }
}

} // namespace engine::detail
