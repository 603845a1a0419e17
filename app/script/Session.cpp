/*
 * Advances the game for a script and keeps the tally of its expectations. runFor repeats frame(),
 * which drives either the app or the window and then looks at the world's load errors, so a failed
 * load stops the run at the frame where it shows. expectation() hands what did not hold to
 * failure(), which counts and prints it.
 */
#include "app/script/Session.h"

#include <cmath>
#include <ostream>

#include "app/GameApp.h"
#include "app/script/Refs.h"
#include "frontend/Host.h"

namespace script {

Session::Session(GameApp& app, const Script& script, std::ostream& out, std::ostream& err, double frameSeconds,
                 frontend::Window* window)
    : m_app(app), m_script(script), m_out(out), m_err(err), m_frameSeconds(frameSeconds), m_window(window) {}

engine::World& Session::world() { return m_app.world(); }

// Rounds up: 0.51 s at 60 fps is 30.6 and gives 31 frames.
long long Session::framesFor(double seconds) const {
    // The small allowance keeps 0.5 s at 60 fps at 30 frames despite rounding in 0.5 / (1/60).
    return static_cast<long long>(std::ceil(seconds / m_frameSeconds - 1e-6));
}

double Session::frame() {
    double seconds = m_frameSeconds;
    if (m_window) {
        // The window runs the game's frame inside its own, between reading input and drawing.
        seconds = m_window->step();
        if (m_window->closed()) throw ScriptError("the window was closed before the script ended");
    } else {
        m_app.frame(m_frameSeconds);
    }
    const auto& problems = world().loadErrors();
    if (problems.empty()) return seconds;
    std::vector<std::string> details;
    for (auto& d : problems) details.push_back(d.toString());
    throw ScriptError("a scene the game loaded failed to load", std::move(details));
}

// done is not asked before the first frame, and with zero seconds no frame runs at all.
void Session::runFor(double seconds, const std::function<bool()>& done) {
    if (!m_window) {
        for (long long i = 0, n = framesFor(seconds); i < n; ++i) {
            frame();
            if (done && done()) return;
        }
        return;
    }
    // Window frames vary in length, so their times are summed and the last may overshoot: 0.1 s
    // takes three frames of 0.04 s.
    for (double elapsed = 0; elapsed < seconds;) {
        elapsed += frame();
        if (done && done()) return;
    }
}

void Session::expectation(const Command& command, bool held, const std::string& expected, const std::string& got) {
    if (held) {
        ++m_passed;
        return;
    }
    failure(command, "expected " + expected + ", got " + got);
}

void Session::failure(const Command& command, const std::string& message) {
    ++m_failed;
    m_out << m_script.file << ":" << command.line << ": " << message << "\n";
}

} // namespace script
