#pragma once
// What the headless and the windowed run share as they start: reading the script, loading the first scene,
// and reporting a scene the game failed to load.
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "app/script/Script.h"

class GameApp;

/// What makes a run unable to start before anything is built: a content folder that does not exist, a
/// --scene it has no file for (the message lists the scenes it has). Empty when the run can start.
std::string checkStart(const CommandLine& options);

/// Reads and parses --script into script. False, with every problem on err as `FILE:LINE: message`.
bool readScript(const CommandLine& options, script::Script& script, std::ostream& err);

/// The automation-script language as --help-script prints it, with the controls the game declares.
std::string scriptHelpText();

/// Loads the scene a run starts in, now. False, with the diagnostics on err, when it fails.
bool loadFirstScene(GameApp& app, const std::string& name, std::ostream& err);

/// Prints each of the world's notices (saving is off, ...) once to err, now and as they come.
void printNotices(GameApp& app, std::ostream& err);

/// True, with the diagnostics on err, when a scene the game asked for (loaded from `from`, if given) failed
/// to load.
bool reportLoadErrors(GameApp& app, const std::string& from, std::ostream& err);
