/*
 * Declares the functions that carry out the script language, in two sets told apart by signature:
 * a command takes the whole Command and returns nothing, a condition takes just its Args and
 * returns an Outcome. The form table stores a pointer to each handler, and compiling the table
 * copies it into the form through which a parsed line is run. A name may stand in both namespaces,
 * as `pref` does: the command writes the value that the condition later compares. Check functions
 * run earlier, while the script is parsed.
 */
#pragma once
// The handler of every form in the language's table (app/script/FormTable.cpp), by the file that holds it.
#include <string>

#include "app/script/Forms.h"
#include "app/script/Script.h"
#include "app/script/Values.h"

namespace script::commands {

// app/script/Commands.cpp
void scene(const Command& c, Session& s);
void frames(const Command& c, Session& s);
// Gets no Session, because nothing is running yet at parse time. An empty string accepts the line.
std::string checkFrames(const Command& c, const ParseContext& context);
void wait(const Command& c, Session& s);
void waitUntil(const Command& c, Session& s);
void click(const Command& c, Session& s);
void call(const Command& c, Session& s);
void set(const Command& c, Session& s);
void pref(const Command& c, Session& s);
void teleportTo(const Command& c, Session& s);
// A row holds one handler, so the two `teleport` forms need a function each.
void teleportXyz(const Command& c, Session& s);
void expect(const Command& c, Session& s);

// app/script/ControlCommands.cpp
void input(const Command& c, Session& s);
// Accepts the line when the context has no controls; input() then makes the same test during the
// run.
std::string checkInput(const Command& c, const ParseContext& context);
void autopilot(const Command& c, Session& s);
std::string checkAutopilot(const Command& c, const ParseContext& context);

// app/script/DumpCommands.cpp
void dump(const Command& c, Session& s);
void dumpField(const Command& c, Session& s);
void dumpPosition(const Command& c, Session& s);

// app/script/NavigationCommands.cpp
void navigate(const Command& c, Session& s);

// app/script/ServiceCommands.cpp
void push(const Command& c, Session& s);
void pushWait(const Command& c, Session& s);

// app/script/WindowCommands.cpp
void screenshot(const Command& c, Session& s);
void pointerRelease(const Command& c, Session& s);
void pointerXy(const Command& c, Session& s);
void pointerAt(const Command& c, Session& s);
void key(const Command& c, Session& s);
void padButton(const Command& c, Session& s);
void padAxis(const Command& c, Session& s);

} // namespace script::commands

namespace script::conditions {

// app/script/Conditions.cpp
Outcome pref(const Args& a, Session& s);
Outcome hasKey(const Args& a, Session& s);
// An Outcome that does not hold is an answer, whereas a REF that resolves to nothing throws
// ScriptError and stops the run.
Outcome active(const Args& a, Session& s);
Outcome interactable(const Args& a, Session& s);
Outcome enabled(const Args& a, Session& s);
Outcome text(const Args& a, Session& s);
Outcome value(const Args& a, Session& s);
Outcome field(const Args& a, Session& s);
Outcome timeScale(const Args& a, Session& s);
Outcome scene(const Args& a, Session& s);
Outcome logLine(const Args& a, Session& s);
Outcome logContains(const Args& a, Session& s);
Outcome quit(const Args& a, Session& s);

// app/script/NavigationCommands.cpp
Outcome focused(const Args& a, Session& s);

// app/script/PlaceConditions.cpp
Outcome position(const Args& a, Session& s);
Outcome inside(const Args& a, Session& s);
Outcome distance(const Args& a, Session& s);

// app/script/ServiceConditions.cpp
Outcome event(const Args& a, Session& s);
Outcome events(const Args& a, Session& s);
Outcome ad(const Args& a, Session& s);
Outcome link(const Args& a, Session& s);
Outcome links(const Args& a, Session& s);

} // namespace script::conditions
