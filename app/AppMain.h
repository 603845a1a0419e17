#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

/// Runs the game in a window and returns the exit code; supplied by the windowed front end's glue.
using WindowedRun = std::function<int(const CommandLine& options)>;

/// The whole program after main(): reads the flags (bad ones: the usage on err, exit 2), answers --help and
/// --version, then runs headless (--headless) or in a window (everything else, a --script run included; the
/// windowed run itself falls back to headless where no window can open). Without a windowed run in this
/// build it says so on err and runs headless instead, or exits with 2 when --windowed or --fullscreen asked
/// for a window.
int appMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const WindowedRun& windowed = {});
