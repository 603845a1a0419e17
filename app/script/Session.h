#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "app/script/Script.h"

class GameApp;
namespace engine {
class World;
}
namespace frontend {
class Window;
}

namespace script {

/// The state of one script run: the game it drives, where its frames come from (a simulated clock headless,
/// the window's real frames in a windowed run), where output goes and the count of expectations that held
/// and failed.
class Session {
public:
    /// A headless session: each frame advances frameSeconds of real time. With a window, frames are the
    /// window's own (each draws, in real time) and frameSeconds is not used.
    Session(GameApp& app, const Script& script, std::ostream& out, std::ostream& err, double frameSeconds,
            frontend::Window* window = nullptr);

    GameApp& app() { return m_app; }
    engine::World& world();
    const Script& script() const { return m_script; }
    std::ostream& out() { return m_out; }
    /// Warnings that do not stop the run.
    std::ostream& err() { return m_err; }
    /// The window the run plays in; nullptr headless.
    frontend::Window* window() { return m_window; }
    /// Real seconds of one simulated frame (s).
    double frameSeconds() const { return m_frameSeconds; }
    /// Frames that cover `seconds` of real time (at least the whole of it) on the simulated clock.
    long long framesFor(double seconds) const;

    /// Runs one frame and returns the real seconds it covered (s). Throws ScriptError when a scene the game
    /// asked for failed to load, or the window was closed.
    double frame();
    /// Runs frames for `seconds` of real time (the simulated clock's framesFor(seconds) frames headless;
    /// in a window, until the frames' real time adds up to it), stopping early once `done` (checked after
    /// each frame) holds.
    void runFor(double seconds, const std::function<bool()>& done = {});

    /// Counts an expectation; a failed one prints `FILE:LINE: expected EXPECTED, got GOT` and the run goes on.
    void expectation(const Command& command, bool held, const std::string& expected, const std::string& got);
    /// A failure that is not a comparison: prints `FILE:LINE: message`.
    void failure(const Command& command, const std::string& message);

    int passed() const { return m_passed; }
    int failed() const { return m_failed; }
    /// Numbers the push messages of this run, so two pushes of one file do not collide.
    int nextPushNumber() { return ++m_pushes; }

private:
    GameApp& m_app;
    const Script& m_script;
    std::ostream& m_out;
    std::ostream& m_err;
    double m_frameSeconds;
    frontend::Window* m_window;
    int m_passed = 0, m_failed = 0, m_pushes = 0;
};

} // namespace script
