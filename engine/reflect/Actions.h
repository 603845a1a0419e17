#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine {

class Component;
class Log;

/// Whether a bound argument fits an operation taking `want`, and the argument to pass: an operation with no
/// argument takes none; an int fits a float operation; a float operation may also be bound with no argument,
/// because value controls call it with their new value (`out` is then none).
bool fitArgument(ArgType want, const ActionArg& arg, ActionArg& out);

/// Calls a public operation by name. The argument must fit the operation (an int is accepted for a float
/// operation). Returns false with a reason when the operation is unknown or the argument does not fit.
bool callOperation(Component& target, std::string_view op, const ActionArg& arg, std::string* error = nullptr);

/// Runs bound calls in order. A binding whose target is gone or whose call fails is reported to the log and
/// skipped; the others still run.
void runActions(const std::vector<ActionBinding>& actions, Log& log, std::string_view what);

} // namespace engine
