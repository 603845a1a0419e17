#pragma once
#include "app/script/Script.h"

namespace script {

class Session;

/// Runs one command through its form's handler. Throws ScriptError to stop the run (a REF that resolves to
/// nothing, a value that does not fit, a scene that fails to load).
void execute(const Command& command, Session& session);

/// Checks one condition now through its form's handler (app/script/Values.h has Outcome).
struct Outcome;
Outcome evaluate(const Condition& condition, Session& session);

} // namespace script
