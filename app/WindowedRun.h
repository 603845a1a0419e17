#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

/// Runs the game in a window (the front end), with stdout and stderr; see runInWindow.
int runWindowed(const CommandLine& options);

/// Runs the game in a window: the script (if any) is read first, then the window opens at --size (full
/// screen with --fullscreen; --vsync, --mute) and the game starts in its first scene. With --script the
/// script plays in the window in real time, its frames drawn; after it, --bench-frames N draws N more
/// frames and prints `N frames: F fps (simulation A ms, scripts B ms, drawing C ms, UI D ms per frame)`.
/// Without a script the game plays until the window closes or the game quits (with --bench-frames: for
/// those frames). F12 and the script's `screenshot` write PNGs under the data directory's screenshots/.
/// Where no window can open it says so in one line on err and runs headless instead, unless --windowed or
/// --fullscreen asked for a window: then it exits with 2. No window: no display (neither DISPLAY nor
/// WAYLAND_DISPLAY set, and no SDL_VIDEODRIVER chosen, such as offscreen for screenshots without a display
/// server), or SDL cannot open one with an OpenGL 3.3 core context.
/// Returns the exit code as a headless run does. The front end prints its `screenshot: PATH` lines on
/// stdout whatever `out` is.
int runInWindow(const CommandLine& options, std::ostream& out, std::ostream& err);
