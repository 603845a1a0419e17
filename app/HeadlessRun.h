#pragma once
#include <iosfwd>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/script/Script.h"

/// Simulated time a headless run without a script lasts unless the game quits first (s).
constexpr double kHeadlessDemoSeconds = 10;

/// Runs the game without a window on a simulated clock: each frame advances 1/--fps s of real time.
/// The script (if any) is read and parsed first; then the game is built, its first scene loaded and its
/// first frame run; then the script runs, or without one the game runs until it quits or for
/// kHeadlessDemoSeconds. Returns the exit code: 0 all held, 1 an expectation failed, 2 a usage, script or
/// scene error. `extra` registers more component types (tests).
int runHeadless(const CommandLine& options, std::ostream& out, std::ostream& err, GameApp::ExtraTypes extra = {});

/// runHeadless with the script already read (nullptr: no script), as when a windowed run finds no display.
int runHeadlessWith(const CommandLine& options, const script::Script* script, std::ostream& out, std::ostream& err,
                    GameApp::ExtraTypes extra = {});
