#pragma once
// Internal: what the readers of one JSON scene share. No JSON type appears here: the readers that walk
// the parsed document are templates on the document type, defined and instantiated in their own .cpp
// files, so only those files pay for the JSON header.
#include <map>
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
#include "engine/scene/JsonSceneSource.h"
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
    /// JSON pointer of the value ("/objects/0/components/1/fields/speed"); in an included file it starts
    /// with the file's number ("#1/objects/0"), so pointers built from it stay in that file.
    std::string pointer;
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

/// A component the file created (or an expansion added), for the checks and the expansion its type runs
/// once all its fields are set.
struct BuiltComponent {
    Ref<Component> component;
    Spot at; ///< pointer of the component's entry; field names the type
    std::string fieldsPointer;
};

using IncludeReader = JsonSceneSource::IncludeReader;
struct IncludedFile; // with the JSON type, in JsonParse.h

/// State of one scene build: the diagnostics, the links left for the second pass, the files included,
/// and the index of the repeated copy being read (for {i} and {n}).
class SceneBuild {
public:
    SceneBuild(World& world, std::string file, std::string_view text, std::vector<Diagnostic>& diagnostics,
               IncludeReader includes = {});
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    World& world() const { return m_world; }
    TypeRegistry& types() const;
    const std::string& file() const { return m_files.front()->label; }

    /// Records a problem at a spot. The same message on the same line and field is kept once, so a fault
    /// in a repeated object is reported for its first copy only. Past SceneLimits::kMaxReports problems
    /// (in all the files of the build together) the rest are only counted.
    void report(const Spot& at, std::string message);
    /// A problem of a file as a whole (the scene's own, or one it includes), at a line.
    void reportInFile(const std::string& label, int line, std::string message);
    /// Whether the file holds a value at a JSON pointer.
    bool locates(std::string_view pointer) const;
    /// True when this build has reported anything.
    bool failed() const { return m_reported > 0; }
    /// Adds one line counting the problems past SceneLimits::kMaxReports that were not listed.
    void reportUnlisted();

    /// text with {i} and {n} replaced for the innermost repeated copy being read (unchanged outside one).
    std::string expand(std::string text) const;
    void pushCopyIndex(int index) { m_copyIndex.push_back(index); }
    void popCopyIndex() { m_copyIndex.pop_back(); }

    /// Enters the file that an object list includes, by its name as the list writes it: read, checked and
    /// parsed the first time, then kept for every other inclusion. Problems within the file are reported
    /// against it, once. Nothing, with the reason in refusal for the caller to report where the include
    /// stands, when the name is not usable, the file is missing or would include itself, or includes nest
    /// deeper than SceneLimits::kMaxIncludeDepth; nothing with an empty refusal when the file is broken.
    /// Paired with leaveInclude() once its objects are read.
    const IncludedFile* enterInclude(const std::string& name, std::string& refusal);
    void leaveInclude() { m_includeStack.pop_back(); }

    std::vector<PendingLink> links;
    std::vector<BuiltComponent> components; ///< those whose type checks its fields
    std::vector<BuiltComponent> expansions; ///< those whose type expands at load, in file order

private:
    struct File {
        std::string label;
        JsonLineMap lines;
    };
    /// A file named by an include: what it holds, or why no include of it can be read.
    struct Inclusion {
        std::unique_ptr<IncludedFile> file;
        std::string refusal; ///< reported at every include of it (a missing file); empty when reported in it
    };
    /// The file a pointer lies in, and the pointer within it.
    std::pair<const File*, std::string_view> fileOf(std::string_view pointer) const;
    Inclusion load(const std::string& name);
    void add(const std::string& label, int line, const std::string& objectPath, const std::string& field,
             std::string message);

    World& m_world;
    std::vector<std::unique_ptr<File>> m_files; ///< the scene's own first, then each file it includes
    IncludeReader m_includes;
    std::map<std::string, Inclusion, std::less<>> m_included;
    std::vector<std::string> m_includeStack;
    std::vector<Diagnostic>& m_diagnostics;
    std::set<std::tuple<std::string, int, std::string, std::string>> m_seen;
    std::size_t m_reported = 0;
    bool m_unlisted = false;
    std::vector<int> m_copyIndex;
};

/// A name relative to the content root, without ways out of it: "cars/Cars.json", "levels/Level1".
bool isContentPath(const std::string& name);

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
/// Between the two passes: runs each expanding component's TypeInfo::expand, in file order.
void expandComponents(SceneBuild& build);
/// Last: runs each built component's own check of its field values (TypeInfo::validate).
void validateComponents(SceneBuild& build);

// --- readers on the parsed document (instantiated for the loader's JSON type only) -------------------

/// Checks what the objects listed in `objects` ask for against SceneLimits (objects and components with every
/// repeated copy and every included file's, object depth, expanded size), before anything is built. False,
/// reported, when they ask too much. Problems of the includes themselves are left to readSceneObjects.
template <class Json>
bool checkSceneLimits(SceneBuild& build, const Json& objects, const std::string& pointer);

/// Builds the objects listed in `objects` (a JSON array at `pointer`) as detached roots.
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
