#include <iostream>
#include <string>
#include <vector>

#include "app/AppMain.h"

// A build with the windowed front end (STUNTFALL_FRONTEND) runs in a window; one without runs headless only.
#ifdef STUNTFALL_HAS_FRONTEND
#include "app/WindowedRun.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    WindowedRun windowed;
#ifdef STUNTFALL_HAS_FRONTEND
    windowed = runWindowed;
#endif
    return appMain(args, std::cout, std::cerr, windowed);
}
