#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Component;

/// The argument a bound call passes to a public operation.
using ActionArg = std::variant<std::monostate, int, float, std::string>;

/// A call bound in data: a button's click or a slider's change calls op on target with arg.
struct ActionBinding {
    Ref<Component> target;
    std::string op;
    ActionArg arg;
};

/// A reflected field's value as scene files, automation scripts and object copies see it.
struct Value;
using ValueList = std::vector<Value>;

struct Value {
    std::variant<std::monostate, bool, int, float, std::string, Vec3, Colour, Ref<GameObject>, Ref<Component>,
                 ActionBinding, ValueList>
        data;

    Value() = default;
    template <class T>
    Value(T v) : data(std::move(v)) {}

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(data);
    }
    template <class T>
    const T& as() const {
        return std::get<T>(data);
    }
};

/// The kinds of value a reflected field can hold; arrays are marked on the field, not here.
enum class FieldType { Bool, Int, Float, String, Vector, Colour, ObjectRef, ComponentRef, Action };

const char* fieldTypeName(FieldType type);

} // namespace engine
