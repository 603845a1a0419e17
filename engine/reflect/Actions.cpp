/*
 * Calls component operations by name. runActions walks a list of bindings and hands each one to
 * callOperation, which finds the operation in the target's type table, has fitArgument bring the
 * argument to the kind the operation takes, and invokes it. Failures come back as false with a
 * text; runActions logs these, as well as missing targets and standard exceptions, and goes on to
 * the next binding.
 */
#include "engine/reflect/Actions.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"

namespace engine {

bool fitArgument(ArgType want, const ActionArg& arg, ActionArg& out) {
    const bool none = std::holds_alternative<std::monostate>(arg);
    switch (want) {
    // An argument given to an operation that takes none is refused, not dropped.
    case ArgType::None: out = std::monostate{}; return none;
    case ArgType::Int:
        if (auto* i = std::get_if<int>(&arg)) {
            out = *i;
            return true;
        }
        return false;
    case ArgType::Float:
        if (auto* f = std::get_if<float>(&arg)) {
            out = *f;
            return true;
        }
        // An int widens, so 3 becomes 3.0f. The reverse is not done: a float offered to an int
        // operation is refused.
        if (auto* i = std::get_if<int>(&arg)) {
            out = static_cast<float>(*i);
            return true;
        }
        // Reached with no argument, which is accepted, or with a string, which is not.
        out = std::monostate{};
        return none;
    case ArgType::String:
        if (auto* s = std::get_if<std::string>(&arg)) {
            out = *s;
            return true;
        }
        return false;
    }
    return false;
}

namespace {
Value toValue(const ActionArg& arg) {
    return std::visit(
        [](const auto& a) -> Value {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) return Value();
            else return Value(a);
        },
        arg);
}
} // namespace

bool callOperation(Component& target, std::string_view op, const ActionArg& arg, std::string* error) {
    const OperationInfo* info = target.type().operation(op);
    if (!info) {
        if (error) *error = target.type().name + " has no operation " + std::string(op);
        return false;
    }
    ActionArg fitted;
    // At call time a value is needed: only a binding may leave a float operation's argument to its control.
    const bool missing = info->arg != ArgType::None && std::holds_alternative<std::monostate>(arg);
    // fitArgument accepts an empty argument for a float operation, but invoke would then read a
    // float from an empty Value and throw std::bad_variant_access, so that case is turned away
    // first.
    if (missing || !fitArgument(info->arg, arg, fitted)) {
        if (error) *error = target.type().name + "." + std::string(op) + " takes " + argTypeName(info->arg);
        return false;
    }
    info->invoke(target, toValue(fitted));
    return true;
}

void runActions(const std::vector<ActionBinding>& actions, Log& log, std::string_view what) {
    for (const ActionBinding& a : actions) {
        Component* target = a.target.get();
        if (!target) {
            log.error(std::string(what) + ": the target of " + a.op + " is gone");
            continue;
        }
        std::string error;
        try {
            if (!callOperation(*target, a.op, a.arg, &error)) log.error(std::string(what) + ": " + error);
        } catch (const std::exception& e) {
            log.error(std::string(what) + ": " + target->describe() + "." + a.op + " failed: " + e.what());
        }
    }
}

} // namespace engine
