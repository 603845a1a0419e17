#pragma once
#include "app/script/Script.h"
#include "app/script/Values.h"

namespace script {

class Session;

/// Checks a condition now: whether it holds, and the actual value to show after "got".
/// Throws ScriptError when a REF in it resolves to nothing or names the wrong kind of thing.
Outcome evaluate(const Condition& condition, Session& session);

} // namespace script
