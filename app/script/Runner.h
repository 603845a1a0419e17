#pragma once
#include <iosfwd>

#include "app/script/Script.h"

class GameApp;
namespace frontend {
class Window;
}

namespace script {

/// Exit codes of a script run.
enum ExitCode { kAllHeld = 0, kExpectationFailed = 1, kScriptError = 2 };

/// Runs a parsed script against a game whose first scene (if any) has loaded. Failed expectations and dumps
/// go to out, then `N passed, M failed` alone on a line; an error that stops the run goes to err as
/// `FILE:LINE: message` (with any details on the lines after). Returns the exit code.
/// Headless (no window) each frame advances frameSeconds of real time; with a window each frame is one of
/// the window's (Window::step(), drawn, in real time) and frameSeconds is not used.
int runScript(GameApp& app, const Script& script, std::ostream& out, std::ostream& err, double frameSeconds,
              frontend::Window* window = nullptr);

} // namespace script
