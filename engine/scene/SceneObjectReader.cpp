// Objects of scene files: names, tags, active flags, transforms, components, children, repeats and
// included files.
#include <exception>

#include "engine/World.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/detail/JsonParse.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine::detail {

namespace {

constexpr int kMaxRepeatCount = SceneLimits::kMaxRepeatCount;

// JSON text for a message, held to 40 characters: 41 or more become the first 37 and "...".
std::string shown(const Json& j) {
    std::string text = j.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// The key is escaped so that one holding '/' stays a single step of the pointer.
std::string memberPointer(const std::string& pointer, const std::string& key) {
    return pointer + "/" + JsonLineMap::escapeToken(key);
}

// Reports every key of j that is not in known.
void checkKeys(SceneBuild& build, const Json& j, std::initializer_list<std::string_view> known, const Spot& at,
               std::string_view what) {
    for (auto& [key, value] : j.items()) {
        bool found = false;
        for (auto k : known) found = found || k == key;
        if (found) continue;
        Spot here = at;
        here.pointer = memberPointer(at.pointer, key);
        build.report(here, "unknown key \"" + key + "\" in " + std::string(what));
    }
}

// Adds one component to the object and fills it from its JSON. Each problem is reported and
// reading goes on where it can, so one build lists many problems; World::loadSceneNow then refuses
// the scene because of any of them. References to other objects wait for resolveLinks, when every
// object exists.
void readComponent(SceneBuild& build, GameObject& object, const Json& j, const std::string& pointer,
                   const std::string& objectPath) {
    Spot at{pointer, objectPath, {}, {}};
    if (!j.is_object()) {
        build.report(at, "a component entry must be an object {\"type\": ...}, got " + shown(j));
        return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        build.report(at, typeIt == j.end() ? "component needs a \"type\""
                                           : "component type expects a string, got " + shown(*typeIt));
        return;
    }
    // Expanded before the lookup, so the registry and the messages below both see the final type
    // name.
    const std::string typeName = build.expand(typeIt->get<std::string>());
    at.field = typeName;
    checkKeys(build, j, {"type", "enabled", "fields"}, at, "a component");
    const TypeInfo* type = build.types().find(typeName);
    Spot typeAt{memberPointer(pointer, "type"), at.objectPath, typeName, {}};
    // Two cases share this exit: a name the registry does not hold, and a known type without a
    // create function.
    if (!type || !type->create) {
        build.report(typeAt, type ? "component type cannot be created (it is abstract)" : "unknown component type");
        return;
    }
    Component* component = nullptr;
    // Creating the component may throw; caught here, it becomes a diagnostic at the "type" value
    // and the object's other components are still read.
    try {
        component = &object.addComponent(*type);
    } catch (const std::exception& e) {
        build.report(typeAt, std::string("component could not be created: ") + e.what());
        return;
    }
    if (auto it = j.find("enabled"); it != j.end()) {
        Spot here{memberPointer(pointer, "enabled"), at.objectPath, typeName, "enabled"};
        if (auto v = readPlainValue(build, FieldType::Bool, *it, here)) component->setEnabled(v->as<bool>());
    }
    if (auto it = j.find("fields"); it != j.end())
        readFields(build, *component, *it, Spot{memberPointer(pointer, "fields"), at.objectPath, {}, {}});
    // Checked later by validateComponents, once links are set. A Ref is kept rather than a
    // pointer, since that pass skips components that are gone by then. The "fields" pointer is
    // stored even when the file has no such key; the check then falls back to the component's own
    // place.
    if (type->validate) build.components.push_back({Ref<Component>(component), at, memberPointer(pointer, "fields")});
    if (type->expand) build.expansions.push_back({Ref<Component>(component), at, memberPointer(pointer, "fields")});
}

// Declared ahead because objects and lists read each other: readObject calls this for "children",
// and this calls readObject for each plain entry.
void readObjectList(SceneBuild& build, const Json& list, const std::string& pointer, const std::string& parentPath,
                    std::vector<std::unique_ptr<GameObject>>& out);

// The object's name, or empty (reported) when it has none that can be used in a path.
std::string readName(SceneBuild& build, const Json& j, const Spot& at) {
    auto it = j.find("name");
    if (it == j.end()) {
        build.report(at, "object needs a \"name\"");
        return {};
    }
    Spot here{memberPointer(at.pointer, "name"), at.objectPath, {}, "name"};
    auto v = readPlainValue(build, FieldType::String, *it, here);
    if (!v) return {};
    std::string name = v->as<std::string>();
    // '/' separates the steps of a path, so an object named "a/b" could not be reached:
    // PathIndex::find would look for "b" under "a".
    if (name.empty() || name.find('/') != std::string::npos) {
        build.report(here, "must not be empty or hold '/', got " + shown(*it));
        return {};
    }
    return name;
}

// A key that is absent, or whose value cannot be read, leaves that part of the transform as the
// new object has it.
void readTransform(SceneBuild& build, GameObject& object, const Json& j, const Spot& at) {
    for (const char* key : {"position", "rotation", "scale"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        auto v =
            readPlainValue(build, FieldType::Vector, *it, Spot{memberPointer(at.pointer, key), at.objectPath, {}, key});
        if (!v) continue;
        const Vec3 xyz = v->as<Vec3>();
        // The three keys differ in their first letter, which is enough to pick the setter. A new
        // key must keep that true.
        if (key[0] == 'p') object.setLocalPosition(xyz);
        else if (key[0] == 'r') object.setLocalEulerAngles(xyz);
        else object.setLocalScale(xyz);
    }
}

// Builds one object with its components and whole subtree, outside the world: World::install
// indexes and activates it later. Returns null only when the entry is not a JSON object; other
// problems are reported and the object is still built, so that faults deeper inside are found in
// the same run.
std::unique_ptr<GameObject> readObject(SceneBuild& build, const Json& j, const std::string& pointer,
                                       const std::string& parentPath, std::size_t index) {
    // Until a name is read, messages use the position in the list: the third entry under /Canvas
    // is "/Canvas/[2]". An object without a usable name keeps that path and takes "[2]" as its
    // name.
    Spot at{pointer, parentPath + "/[" + std::to_string(index) + "]", {}, {}};
    if (!j.is_object()) {
        build.report(at, "an object entry must be an object {\"name\": ...}, got " + shown(j));
        return nullptr;
    }
    const std::string name = readName(build, j, at);
    if (!name.empty()) at.objectPath = parentPath + "/" + name;
    auto object = std::make_unique<GameObject>(build.world(), name.empty() ? "[" + std::to_string(index) + "]" : name);
    // "repeat" is accepted but not read here: readRepeated passes the same JSON for each copy and
    // handles that key itself.
    checkKeys(build, j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children", "repeat"},
              at, "an object");
    auto member = [&](const char* key) { return Spot{memberPointer(pointer, key), at.objectPath, {}, key}; };
    if (auto it = j.find("tag"); it != j.end())
        if (auto v = readPlainValue(build, FieldType::String, *it, member("tag"))) object->setTag(v->as<std::string>());
    if (auto it = j.find("active"); it != j.end())
        if (auto v = readPlainValue(build, FieldType::Bool, *it, member("active"))) object->setActive(v->as<bool>());
    readTransform(build, *object, j, at);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) build.report(member("components"), "expects an array of components, got " + shown(*it));
        else
            for (std::size_t k = 0; k < it->size(); ++k)
                readComponent(build, *object, (*it)[k], memberPointer(pointer, "components") + "/" + std::to_string(k),
                              at.objectPath);
    }
    if (auto it = j.find("children"); it != j.end()) {
        // Read into a list of their own, since one entry may yield several children (a repeat or
        // an include) or none, then handed over in file order.
        std::vector<std::unique_ptr<GameObject>> children;
        readObjectList(build, *it, memberPointer(pointer, "children"), at.objectPath, children);
        for (auto& child : children) object->adoptChild(std::move(child));
    }
    return object;
}

struct RepeatSpec {
    int count = 1;
    int columns = 0; ///< 0: all copies in one row
    Vec3 step{0}, rowStep{0};
};

// False (reported) when the repeat description is unusable.
bool readRepeatSpec(SceneBuild& build, const Json& j, const Spot& at, RepeatSpec& spec) {
    if (!j.is_object()) {
        build.report(at, "expects {\"count\": n, \"columns\": c, \"step\": [x, y, z], \"rowStep\": [x, y, z]}, got " +
                             shown(j));
        return false;
    }
    checkKeys(build, j, {"count", "columns", "step", "rowStep"}, at, "a repeat");
    auto member = [&](const char* key) {
        return Spot{memberPointer(at.pointer, key), at.objectPath, {}, std::string("repeat.") + key};
    };
    // Gathers the outcome instead of returning at the first problem, so that every bad member of
    // the repeat is reported at once.
    bool ok = true;
    if (!j.contains("count")) {
        build.report(at, "needs a \"count\"");
        ok = false;
    } else if (auto count = readPlainValue(build, FieldType::Int, j["count"], member("count"))) {
        spec.count = count->as<int>();
        // Zero is allowed and makes no copies at all.
        if (spec.count < 0 || spec.count > kMaxRepeatCount) {
            build.report(member("count"), "must be 0.." + std::to_string(kMaxRepeatCount));
            ok = false;
        }
    } else {
        ok = false;
    }
    // Without "columns" the row is as long as the count, so every copy index stays below it and
    // all copies land in row 0.
    spec.columns = spec.count;
    if (j.contains("columns")) {
        auto columns = readPlainValue(build, FieldType::Int, j["columns"], member("columns"));
        if (columns && columns->as<int>() >= 1) spec.columns = columns->as<int>();
        else if (columns) build.report(member("columns"), "must be at least 1");
        ok = ok && columns && columns->as<int>() >= 1;
    }
    for (const char* key : {"step", "rowStep"}) {
        if (!j.contains(key)) continue;
        auto v = readPlainValue(build, FieldType::Vector, j[key], member(key));
        ok = ok && v;
        if (v) (key[0] == 's' ? spec.step : spec.rowStep) = v->as<Vec3>();
    }
    return ok;
}

// Reads the same JSON anew for each copy, with that copy's index pushed on the build meanwhile, so
// text that depends on the index can differ from copy to copy.
void readRepeated(SceneBuild& build, const Json& j, const std::string& pointer, const std::string& parentPath,
                  std::size_t index, std::vector<std::unique_ptr<GameObject>>& out) {
    RepeatSpec spec;
    const Spot at{memberPointer(pointer, "repeat"), parentPath, {}, "repeat"};
    if (!readRepeatSpec(build, j["repeat"], at, spec)) {
        // Still read one copy, so that problems inside the object are reported too.
        build.pushCopyIndex(0);
        readObject(build, j, pointer, parentPath, index);
        build.popCopyIndex();
        return;
    }
    for (int i = 0; i < spec.count; ++i) {
        build.pushCopyIndex(i);
        auto copy = readObject(build, j, pointer, parentPath, index);
        // Popped before the copy is tested, so the early return cannot leave an index behind for
        // the objects read next.
        build.popCopyIndex();
        if (!copy) return;
        // Done after the copy is read, because applyRepeatShift looks for a RectLayout among its
        // components and adds to the position the file gave. With 2 columns, copy 3 is in column 1
        // (3 % 2) and row 1 (3 / 2), so it moves by step + rowStep; copy 0 stays where it was
        // written.
        applyRepeatShift(*copy, repeatShift(i, spec.columns, spec.step, spec.rowStep));
        out.push_back(std::move(copy));
    }
}

// {"include": "cars/Cars.json"}: the objects of that file, in place of the entry.
void readIncluded(SceneBuild& build, const Json& j, const std::string& pointer, const std::string& parentPath,
                  std::vector<std::unique_ptr<GameObject>>& out) {
    const Spot at{memberPointer(pointer, "include"), parentPath, {}, "include"};
    checkKeys(build, j, {"include"}, Spot{pointer, parentPath, {}, {}}, "an include");
    auto name = readPlainValue(build, FieldType::String, j["include"], at);
    if (!name) return;
    std::string refusal;
    const IncludedFile* file = build.enterInclude(name->as<std::string>(), refusal);
    // Null means nothing was entered, so leaveInclude must not be called on this way out. An empty
    // refusal adds no report here.
    if (!file) {
        if (!refusal.empty()) build.report(at, std::move(refusal));
        return;
    }
    // Pointers now run within the included file, while the parent path stays that of the including
    // place, so the objects get the same paths as if written there.
    readObjectList(build, file->objects, file->pointer, parentPath, out);
    build.leaveInclude();
}

void readObjectList(SceneBuild& build, const Json& list, const std::string& pointer, const std::string& parentPath,
                    std::vector<std::unique_ptr<GameObject>>& out) {
    if (!list.is_array()) {
        build.report(Spot{pointer, parentPath, {}, {}}, "expects an array of objects, got " + shown(list));
        return;
    }
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string at = pointer + "/" + std::to_string(k);
        const Json& entry = list[k];
        // "include" is tested first: an entry with both keys is read as an include, and checkKeys
        // there reports "repeat" as unknown.
        if (entry.is_object() && entry.contains("include")) readIncluded(build, entry, at, parentPath, out);
        else if (entry.is_object() && entry.contains("repeat")) readRepeated(build, entry, at, parentPath, k, out);
        else if (auto object = readObject(build, entry, at, parentPath, k)) out.push_back(std::move(object));
    }
}

} // namespace

template <class J>
void readSceneObjects(SceneBuild& build, const J& objects, const std::string& pointer,
                      std::vector<std::unique_ptr<GameObject>>& roots) {
    // The empty parent path makes a root's path "/" plus its name, the form PathIndex::find
    // expects.
    readObjectList(build, objects, pointer, "", roots);
}
// The template's body is in this source file, so callers elsewhere link against this
// instantiation.
template void readSceneObjects<Json>(SceneBuild&, const Json&, const std::string&,
                                     std::vector<std::unique_ptr<GameObject>>&);

} // namespace engine::detail
