#include "engine/reflect/Actions.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {
bool argFits(ArgType want, const ActionArg& arg, Value& out) {
    switch (want) {
    case ArgType::None: return true;
    case ArgType::Int:
        if (auto* i = std::get_if<int>(&arg)) { out = *i; return true; }
        return false;
    case ArgType::Float:
        if (auto* f = std::get_if<float>(&arg)) { out = *f; return true; }
        if (auto* i = std::get_if<int>(&arg)) { out = static_cast<float>(*i); return true; }
        return false;
    case ArgType::String:
        if (auto* s = std::get_if<std::string>(&arg)) { out = *s; return true; }
        return false;
    }
    return false;
}
} // namespace

bool callOperation(Component& target, std::string_view op, const ActionArg& arg, std::string* error) {
    const OperationInfo* info = target.type().operation(op);
    if (!info) {
        if (error) *error = target.type().name + " has no operation " + std::string(op);
        return false;
    }
    Value value;
    if (!argFits(info->arg, arg, value)) {
        if (error) *error = target.type().name + "." + std::string(op) + " takes " + argTypeName(info->arg);
        return false;
    }
    info->invoke(target, value);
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
