#include <iostream>
#include <string>
#include <vector>

#include "app/AppMain.h"

// The windowed front end brings app/WindowedRun.h (declaring `int runWindowed(const CommandLine&)`) when
// this build has one.
#if defined(STUNTFALL_HAS_FRONTEND) && __has_include("app/WindowedRun.h")
#include "app/WindowedRun.h"
#define STUNTFALL_WINDOWED_RUN 1
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    WindowedRun windowed;
#ifdef STUNTFALL_WINDOWED_RUN
    windowed = runWindowed;
#endif
    return appMain(args, std::cout, std::cerr, windowed);
}
