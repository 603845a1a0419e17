#pragma once
// Internal: what the readers of one JSON scene share. No JSON type appears here: the readers that walk
// the parsed document are templates on the document type, defined and instantiated in their own .cpp
// files, so only those files pay for the JSON header.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "engine/scene/SceneSource.h"
#include "engine/scene/detail/JsonLineMap.h"

namespace engine {

class World;
class GameObject;
class Component;
class TypeRegistry;

namespace detail {

/// Where a value sits in the file and in the scene, for messages.
struct Spot {
    std::string pointer;    ///< JSON pointer of the value ("/objects/0/components/1/fields/speed")
    std::string objectPath; ///< "/Canvas/Panel"
    std::string field;      ///< "Component.field", or empty
    std::string subject;    ///< what the message is about when no field names it ("position"), or empty
};

/// One element of a reference or action field, set once every object of the scene exists.
struct PendingElement {
    std::string pointer;
    bool null = false;                    ///< an explicit null reference
    std::string path;                     ///< the object the element points at
    const TypeInfo* actionType = nullptr; ///< actions: the component type the call goes to
    std::string op;                       ///< actions: the operation
    ActionArg arg;                        ///< actions: the argument, already of the operation's kind
};

/// A reference or action field (single or array) waiting for the second pass.
struct PendingLink {
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    Spot at;
    std::vector<PendingElement> elements;
};

/// A component the file created, for the checks its type runs once all its fields are set.
struct BuiltComponent {
    Ref<Component> component;
    Spot at; ///< pointer of the component's entry; field names the type
    std::string fieldsPointer;
};

/// State of one scene build: the diagnostics, the links left for the second pass, and the index of the
/// repeated copy being read (for {i} and {n}).
class SceneBuild {
public:
    SceneBuild(World& world, std::string file, std::string_view text, std::vector<Diagnostic>& diagnostics);

    World& world() const { return m_world; }
    TypeRegistry& types() const;
    const std::string& file() const { return m_file; }

    /// Records a problem at a spot. The same message on the same line and field is kept once, so a fault
    /// in a repeated object is reported for its first copy only.
    void report(const Spot& at, std::string message);
    void reportAtLine(int line, std::string message);
    /// Whether the file holds a value at a JSON pointer.
    bool locates(std::string_view pointer) const { return m_lines.lineOf(pointer) > 0; }
    /// True when this build has reported anything.
    bool failed() const { return m_reported > 0; }
    /// Adds one line counting the problems past SceneLimits::kMaxReports that were not listed.
    void reportUnlisted();

    /// text with {i} and {n} replaced for the innermost repeated copy being read (unchanged outside one).
    std::string expand(std::string text) const;
    void pushCopyIndex(int index) { m_copyIndex.push_back(index); }
    void popCopyIndex() { m_copyIndex.pop_back(); }

    std::vector<PendingLink> links;
    std::vector<BuiltComponent> components;

private:
    void add(int line, const std::string& objectPath, const std::string& field, std::string message);

    World& m_world;
    std::string m_file;
    JsonLineMap m_lines;
    std::vector<Diagnostic>& m_diagnostics;
    std::set<std::tuple<int, std::string, std::string>> m_seen;
    std::size_t m_reported = 0;
    bool m_unlisted = false;
    std::vector<int> m_copyIndex;
};

/// A bound call as a scene file writes it: "/Canvas:VelHCI.LevelSelection(3)".
struct ActionText {
    std::string objectPath;
    std::string typeName;
    std::string op;
    ActionArg arg;       ///< as written; monostate without an argument
    std::string argText; ///< the argument as written, for messages
};

/// Splits an action string. False with a reason when it does not have the action's shape.
bool parseActionText(std::string_view text, ActionText& out, std::string& error);
/// Checks a parsed action against the registered types and fills element's target type, operation and
/// argument (converted to the operation's kind). False with a reason when the type or operation is
/// unknown or the argument does not fit.
bool checkActionText(const TypeRegistry& types, const ActionText& action, PendingElement& element, std::string& error);

/// text with "{i}" replaced by index and "{n}" by index + 1.
std::string substituteIndex(std::string_view text, int index);
/// How far repeated copy `index` moves: (index % columns) × step + (index / columns) × rowStep.
Vec3 repeatShift(int index, int columns, const Vec3& step, const Vec3& rowStep);
/// Moves a repeated copy: its RectLayout's offset when it has one, else its local position.
void applyRepeatShift(GameObject& copy, const Vec3& shift);

/// Second pass: resolves every pending link against the built objects and sets the fields that resolve.
void resolveLinks(SceneBuild& build, const std::vector<std::unique_ptr<GameObject>>& roots);
/// Last: runs each built component's own check of its field values (TypeInfo::validate).
void validateComponents(SceneBuild& build);

// --- readers on the parsed document (instantiated for the loader's JSON type only) -------------------

/// Builds the objects listed in `objects` (a JSON array at `pointer`) as detached roots.
/// Checks what the objects listed in `objects` ask for against SceneLimits (objects and components with every
/// repeated copy, object depth, expanded size), before anything is built. False, reported, when they ask too much.
template <class Json>
bool checkSceneLimits(SceneBuild& build, const Json& objects, const std::string& pointer);

template <class Json>
void readSceneObjects(SceneBuild& build, const Json& objects, const std::string& pointer,
                      std::vector<std::unique_ptr<GameObject>>& roots);

/// Reads a value of a plain kind (bool, int, float, string, vector, colour) without range checks.
/// Strings are expanded for the repeated copy. Reports and returns nothing when the value does not fit.
template <class Json>
std::optional<Value> readPlainValue(SceneBuild& build, FieldType type, const Json& json, const Spot& at);

/// Sets a component's fields from a "fields" JSON object: plain values now, in the order the component's
/// table declares them; references and actions are queued in build.links for the second pass.
template <class Json>
void readFields(SceneBuild& build, Component& component, const Json& fields, const Spot& at);

} // namespace detail
} // namespace engine
