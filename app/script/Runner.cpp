/*
 * Executes a parsed script's commands in order against one Session and turns the outcome into an
 * exit code. Failed expectations are counted in the session and the loop goes on, while an
 * exception derived from std::exception ends the run at the command that threw it.
 */
#include "app/script/Runner.h"

#include <ostream>

#include "app/GameApp.h"
#include "app/script/Commands.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"

namespace script {

int runScript(GameApp& app, const Script& script, std::ostream& out, std::ostream& err, double frameSeconds,
              frontend::Window* window) {
    Session session(app, script, out, err, frameSeconds, window);
    for (const Command& command : script.commands) {
        try {
            execute(command, session);
        } catch (const ScriptError& e) {
            // Flushed before err is written, so results already printed come ahead of the error
            // when both streams share a terminal.
            out.flush();
            const std::string where = script.file + ":" + std::to_string(command.line) + ": ";
            err << where << e.what() << "\n";
            for (const std::string& detail : e.details) err << "  " << detail << "\n";
            app.log().error("Script stopped: " + where + e.what());
            return kScriptError;
        } catch (const std::exception& e) {
            // Not the script's fault, but the run cannot be trusted past it either.
            out.flush();
            err << script.file << ":" << command.line << ": the run stopped: " << e.what() << "\n";
            return kScriptError;
        }
    }
    // A stopped run has returned by now, so it prints no totals.
    out << session.passed() << " passed, " << session.failed() << " failed\n";
    out.flush();
    return session.failed() > 0 ? kExpectationFailed : kAllHeld;
}

} // namespace script
