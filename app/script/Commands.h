#pragma once
#include "app/script/Script.h"

namespace script {

class Session;

/// Runs one command. Throws ScriptError to stop the run (a REF that resolves to nothing, a value that does
/// not fit, a scene that fails to load).
void execute(const Command& command, Session& session);

// The commands that print or feed the outside-service stand-ins (app/script/ServiceCommands.cpp).
void dump(const Command& command, Session& session);
void push(const Command& command, Session& session);
void pushWait(const Command& command, Session& session);

// The commands of a run in a window (app/script/WindowCommands.cpp).
void screenshot(const Command& command, Session& session);
void pointerRelease(const Command& command, Session& session);
void pointerXy(const Command& command, Session& session);
void pointerAt(const Command& command, Session& session);
void key(const Command& command, Session& session);

} // namespace script
