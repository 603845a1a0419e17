#pragma once
#include <iosfwd>
#include <string>

#include "app/script/Script.h"

class GameApp;
namespace engine { class World; }

namespace script {

/// The state of one script run: the game it drives, the simulated clock, where output goes and the count of
/// expectations that held and failed.
class Session {
public:
    Session(GameApp& app, const Script& script, std::ostream& out, double frameSeconds);

    GameApp& app() { return m_app; }
    engine::World& world();
    const Script& script() const { return m_script; }
    std::ostream& out() { return m_out; }
    /// Real seconds of one simulated frame (s).
    double frameSeconds() const { return m_frameSeconds; }
    /// Frames that cover `seconds` of real time (at least the whole of it).
    long long framesFor(double seconds) const;

    /// Runs one frame. Throws ScriptError when a scene the game asked for failed to load.
    void frame();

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
    double m_frameSeconds;
    int m_passed = 0, m_failed = 0, m_pushes = 0;
};

} // namespace script
