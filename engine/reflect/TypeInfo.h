#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/Value.h"

namespace engine {

class Component;
class SceneExpansion;

/// One field that scene files fill and automation scripts read and set.
struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    bool isArray = false;
    int arrayLength = -1;           ///< required length of an array field; -1 for any length
    std::optional<double> min, max; ///< allowed range of a number field
    std::string refType;            ///< for component references: the referenced component type's name
    std::function<Value(const Component&)> get;
    /// Takes a value of exactly the field's kind (a ValueList for arrays); callers convert and check first.
    std::function<void(Component&, const Value&)> set;
    /// For component references: the component on an object that a reference to that object means, or null.
    std::function<Component*(GameObject&)> pick;
};

enum class ArgType { None, Int, Float, String };

/// A public operation that a button's click, an animation event or an automation script can call by name.
struct OperationInfo {
    std::string name;
    ArgType arg = ArgType::None;
    /// Takes an argument of exactly the operation's kind (ignored for ArgType::None).
    std::function<void(Component&, const Value&)> invoke;
};

/// Everything the engine knows of one component type: its name, how to make one, its fields and operations.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// The type is, or derives from, each of these (itself first); finds by type match any of them.
    std::vector<std::type_index> lineage;
    /// Checks that ranges cannot express (a box with a zero side, a mesh without triangles), run on a
    /// component whose fields a scene file has set; each problem is a load error. Null: nothing to check.
    std::function<std::vector<FieldProblem>(const Component&)> validate;
    /// Load-time expansion: run by the scene loader on each component of this type that a scene file lists,
    /// once its fields are set and before references are linked; it may add components and children to the
    /// component's object (see SceneExpansion). Null: nothing to expand.
    std::function<void(Component&, SceneExpansion&)> expand;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view opName) const;
};

const char* argTypeName(ArgType type);

} // namespace engine
