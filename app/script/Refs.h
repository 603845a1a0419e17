#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Script.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"

namespace engine {
class World;
struct FieldInfo;
struct OperationInfo;
} // namespace engine

namespace script {

/// Stops a script run: a REF that resolves to nothing, a value that does not fit, a scene that fails to
/// load. The runner prints `FILE:LINE: message` (then the details) and exits with 2.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message, std::vector<std::string> lines = {})
        : std::runtime_error(message), details(std::move(lines)) {}
    std::vector<std::string> details;
};

/// What a REF resolved to: an object, or a component (then `object` is its object).
struct Target {
    engine::GameObject* object = nullptr;
    engine::Component* component = nullptr;
    /// "/Path" or "Type on /Path", for messages.
    std::string describe() const;
};

/// Resolves a REF in the loaded scene. Throws ScriptError when it names nothing.
Target resolve(engine::World& world, const RefSpec& ref);

/// The component a command needs: the target itself when it is a T, else the first T on its object.
template <class T>
T* componentOf(const Target& target) {
    if (auto* t = dynamic_cast<T*>(target.component)) return t;
    return target.object ? target.object->template getComponent<T>() : nullptr;
}

struct FieldAccess {
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
};

/// The component of the target that has a reflected field of that name (the target itself first, then the
/// components of its object in order). Throws ScriptError when none has it.
FieldAccess findField(const Target& target, std::string_view name, const std::string& refText);

/// Element `index` of a list that `where` names. Throws ScriptError when the list is shorter.
const engine::Value& elementOf(const engine::ValueList& list, int index, const std::string& where);

/// A field's value as `field REF.field` and `dump REF.field` read it: one element when the member has [i].
struct FieldRead {
    const engine::FieldInfo* field = nullptr;
    engine::Value value;
    bool element = false; ///< value is one element of the list field
    std::string where;    ///< "REF.field", for messages
};

/// Reads the field a REF.field argument names. Throws ScriptError when there is none, or [i] is past its end.
FieldRead readField(engine::World& world, const Arg& member);

struct OperationAccess {
    engine::Component* component = nullptr;
    const engine::OperationInfo* operation = nullptr;
};

/// As findField, for a public operation.
OperationAccess findOperation(const Target& target, std::string_view name, const std::string& refText);

} // namespace script
