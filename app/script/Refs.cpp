/*
 * Finds in the running world what a parsed REF names, and reads fields and operations from it.
 * resolve starts at the base object or component and follows the steps one by one; findField,
 * findOperation and readField then work on the resulting Target. A Target holds an object and,
 * when the REF led to one, a component. Failures are thrown as ScriptError with the REF's text so
 * far, so callers need not test for an empty result.
 */
#include "app/script/Refs.h"

#include <algorithm>

#include "engine/World.h"

namespace script {

namespace {

using engine::Component;
using engine::GameObject;

/// Depth-first over the loaded scene, inactive objects included: the fallback when no active object fits.
template <class Pred>
GameObject* firstObject(const std::vector<std::unique_ptr<GameObject>>& list, const Pred& pred) {
    // A parent is tested before its children, and one root's whole subtree before the next root.
    for (auto& o : list) {
        if (pred(*o)) return o.get();
        if (GameObject* found = firstObject(o->children(), pred)) return found;
    }
    return nullptr;
}

Target fromObject(GameObject* o) { return Target{o, nullptr}; }
Target fromComponent(Component* c) { return c ? Target{&c->gameObject(), c} : Target{}; }

// Every kind of base either returns a target with an object or throws.
Target resolveBase(engine::World& world, const RefSpec& ref) {
    switch (ref.base) {
    case RefSpec::Base::Type: {
        const engine::TypeInfo* type = world.types().find(ref.head);
        // An unknown type name is told apart from a known type that the scene happens to lack.
        if (!type) throw ScriptError(ref.text + ": there is no component type named " + ref.head);
        Component* c = world.findComponent(type->type, true);
        // The second search runs only when the first finds nothing.
        if (!c) c = world.findComponent(type->type, false);
        if (!c) throw ScriptError(ref.text + ": the scene has no " + ref.head);
        return fromComponent(c);
    }
    case RefSpec::Base::Path:
        if (GameObject* o = world.findPath(ref.head)) return fromObject(o);
        throw ScriptError(ref.text + ": the scene has no object at " + ref.head);
    case RefSpec::Base::Name: {
        GameObject* o = world.find(ref.head);
        // The world's own lookup goes first; the walk over the whole tree is the fallback, here
        // and for tags.
        if (!o) o = firstObject(world.roots(), [&](const GameObject& g) { return g.name() == ref.head; });
        if (o) return fromObject(o);
        throw ScriptError(ref.text + ": the scene has no object named " + ref.head);
    }
    case RefSpec::Base::Tag: {
        GameObject* o = world.findWithTag(ref.head);
        if (!o) o = firstObject(world.roots(), [&](const GameObject& g) { return g.tag() == ref.head; });
        if (o) return fromObject(o);
        throw ScriptError(ref.text + ": the scene has no object tagged " + ref.head);
    }
    }
    throw ScriptError(ref.text + ": unknown kind of REF");
}

/// A component of the type named `typeName` on the target's object, or null.
Component* componentNamed(engine::World& world, const Target& from, const std::string& typeName) {
    // An unknown type name gives null instead of an error, so that follow can go on to report a
    // missing field.
    const engine::TypeInfo* type = world.types().find(typeName);
    if (!type || !from.object) return nullptr;
    for (auto& c : from.object->components())
        for (auto& t : c->type().lineage)
            if (t == type->type) return c.get();
    return nullptr;
}

// Guards the list case: a step through a list needs an index, since there is no single object to
// go on from.
engine::Value element(const engine::Value& value, const RefStep& step, const std::string& name) {
    if (step.index < 0) throw ScriptError(name + " is a list: name one element, as in " + name + "[0]");
    return elementOf(value.as<engine::ValueList>(), step.index, name);
}

/// Follows one `.field[i]` reference from a target, or `.Type` to a component of the target's object.
Target follow(engine::World& world, const Target& from, const RefStep& step, const std::string& where) {
    // A field goes before a component type of the same name, wherever on the object the field
    // sits.
    const bool hasField =
        (from.component && from.component->type().field(step.field)) ||
        (from.object && std::any_of(from.object->components().begin(), from.object->components().end(),
                                    [&](auto& c) { return c->type().field(step.field) != nullptr; }));
    // A step with an index is not taken as a component type.
    if (!hasField && step.index < 0)
        if (Component* c = componentNamed(world, from, step.field)) return fromComponent(c);
    const FieldAccess access = findField(from, step.field, where);
    const engine::FieldInfo& f = *access.field;
    const std::string name = where + "." + step.field;
    // Only references lead on to another target; a number or text field ends here with its type in
    // the message.
    if (f.type != engine::FieldType::ObjectRef && f.type != engine::FieldType::ComponentRef)
        throw ScriptError(name + " is not a reference field (it holds " + engine::fieldTypeName(f.type) + ")");
    engine::Value value = f.get(*access.component);
    // An index has to go with a list field and a list field with an index; either one alone is an
    // error.
    if (f.isArray) value = element(value, step, name);
    else if (step.index >= 0) throw ScriptError(name + " is not a list");
    if (value.is<engine::Ref<GameObject>>()) {
        if (GameObject* o = value.as<engine::Ref<GameObject>>().get()) return fromObject(o);
    } else if (value.is<engine::Ref<Component>>()) {
        if (Component* c = value.as<engine::Ref<Component>>().get()) return fromComponent(c);
    }
    // Reached when the reference is empty, or when its get() finds no target.
    throw ScriptError(name + (step.index >= 0 ? "[" + std::to_string(step.index) + "]" : "") + " refers to nothing");
}

// The component the REF named is asked first, then the object's components in their order, so
// @Panel.value works without naming the component that holds value. Null when none fits.
template <class Has>
Component* firstWith(const Target& target, const Has& has) {
    if (target.component && has(*target.component)) return target.component;
    if (!target.object) return nullptr;
    for (auto& c : target.object->components())
        if (has(*c)) return c.get();
    return nullptr;
}

} // namespace

std::string Target::describe() const {
    if (component) return component->describe();
    return object ? object->path() : "nothing";
}

// Without steps the base itself is the result.
Target resolve(engine::World& world, const RefSpec& ref) {
    Target target = resolveBase(world, ref);
    // Grows along with the steps, so an error names the part of the REF that failed, such as
    // @Panel.rows[2].
    std::string where = ref.head;
    if (ref.base == RefSpec::Base::Name) where = "@" + where;
    if (ref.base == RefSpec::Base::Tag) where = "#" + where;
    for (const RefStep& step : ref.steps) {
        target = follow(world, target, step, where);
        where += "." + step.field + (step.index >= 0 ? "[" + std::to_string(step.index) + "]" : "");
    }
    return target;
}

// The component returned is the one that has the field, which may be another than
// target.component. Neither pointer is null.
FieldAccess findField(const Target& target, std::string_view name, const std::string& refText) {
    Component* c = firstWith(target, [&](const Component& k) { return k.type().field(name) != nullptr; });
    if (!c) throw ScriptError(refText + " (" + target.describe() + ") has no field " + std::string(name));
    return {c, c->type().field(name)};
}

// Returns a reference into the list, valid only as long as the list is. For a list of 3 the
// indexes 0 to 2 pass; 3 and negative ones throw.
const engine::Value& elementOf(const engine::ValueList& list, int index, const std::string& where) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw ScriptError(where + "[" + std::to_string(index) + "]: the list has " + std::to_string(list.size()) +
                          " elements");
    return list[static_cast<std::size_t>(index)];
}

// Reads REF.member, or one element of it when the argument has an index.
FieldRead readField(engine::World& world, const Arg& m) {
    const FieldAccess f = findField(resolve(world, m.ref), m.member, m.ref.text);
    FieldRead read{f.field, f.field->get(*f.component), m.index >= 0, m.ref.text + "." + m.member};
    // Without an index a list field comes back whole.
    if (!read.element) return read;
    if (!f.field->isArray) throw ScriptError(read.where + " is not a list");
    // Moved out to a separate value first: assigning the element straight to read.value would
    // overwrite the list it still lives in.
    engine::Value item = elementOf(read.value.as<engine::ValueList>(), m.index, read.where); // a part of read.value
    read.value = std::move(item);
    return read;
}

// The counterpart of findField for operations, with the same search order.
OperationAccess findOperation(const Target& target, std::string_view name, const std::string& refText) {
    Component* c = firstWith(target, [&](const Component& k) { return k.type().operation(name) != nullptr; });
    if (!c) throw ScriptError(refText + " (" + target.describe() + ") has no operation " + std::string(name));
    return {c, c->type().operation(name)};
}

} // namespace script
