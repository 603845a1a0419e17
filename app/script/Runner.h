#pragma once
#include <iosfwd>

#include "app/script/Script.h"

class GameApp;

namespace script {

/// Exit codes of a script run.
enum ExitCode { kAllHeld = 0, kExpectationFailed = 1, kScriptError = 2 };

/// Runs a parsed script against a game whose first scene (if any) has loaded. Failed expectations and dumps
/// go to out, then `N passed, M failed` alone on a line; an error that stops the run goes to err as
/// `FILE:LINE: message` (with any details on the lines after). Returns the exit code.
int runScript(GameApp& app, const Script& script, std::ostream& out, std::ostream& err, double frameSeconds);

} // namespace script
