#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

/// Runs the game in a window and returns the exit code; supplied by the windowed front end's glue.
using WindowedRun = std::function<int(const CommandLine& options)>;

/// The whole program after main(): reads the flags (bad ones: the usage on err, exit 2), answers --help and
/// --version, then runs headless (--headless or --script) or in a window. Without a windowed run in this
/// build it says so on err and runs headless instead.
int appMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const WindowedRun& windowed = {});
