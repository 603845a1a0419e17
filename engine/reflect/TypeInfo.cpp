/*
 * Finds fields and operations in a type's table by exact name, and names the value kinds for
 * messages.
 */
#include "engine/reflect/TypeInfo.h"

namespace engine {

// The scan stops at the first match, so of two entries with one name the earlier wins. The result
// points into the vector and is invalid once that vector reallocates.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const {
    for (auto& op : operations)
        if (op.name == opName) return &op;
    return nullptr;
}

const char* fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Bool: return "bool";
    case FieldType::Int: return "int";
    case FieldType::Float: return "float";
    case FieldType::String: return "string";
    case FieldType::Vector: return "vector";
    case FieldType::Colour: return "colour";
    case FieldType::ObjectRef: return "object reference";
    case FieldType::ComponentRef: return "component reference";
    case FieldType::Action: return "action";
    }
    // Every enumerator returns above, so this serves only a value cast from outside the
    // enumeration.
    return "?";
}

const char* argTypeName(ArgType type) {
    switch (type) {
    case ArgType::None: return "none";
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::String: return "string";
    }
    return "?";
}

} // namespace engine
