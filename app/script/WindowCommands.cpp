// Commands for a run in a window: screenshots, the pointer, keys and a virtual controller. Each runs one
// frame, so what it asks for is seen (drawn, pressed) before the next line runs; headless, screenshot only
// warns and the others stop the run, since nothing is drawn there to point at.
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/GameApp.h"
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "frontend/Host.h"

namespace script::commands {

namespace {

namespace fs = std::filesystem;

std::string where(const Command& c, Session& s) { return s.script().file + ":" + std::to_string(c.line) + ": "; }

frontend::Window& needWindow(Session& s, const char* command) {
    if (!s.window()) throw ScriptError(std::string(command) + " needs a window; this run is headless");
    return *s.window();
}

bool pressed(const Args& a) { return a["down|up"].text == "down"; }

/// A relative name goes under the data directory's screenshots folder.
fs::path screenshotPath(const std::string& dataDir, const std::string& file) {
    const fs::path given(file);
    return given.is_absolute() ? given : fs::path(dataDir) / "screenshots" / given;
}

} // namespace

void screenshot(const Command& c, Session& s) {
    const fs::path path = screenshotPath(s.app().dataDir(), c.args["FILE"].text);
    frontend::Window* window = s.window();
    if (!window) {
        s.frame();
        s.err() << where(c, s) << "screenshot " << path.string() << " skipped: a headless run draws nothing\n";
        return;
    }
    std::error_code ec;
    fs::remove(path, ec); // a file left by an earlier run must not pass for this one
    std::string error;
    if (!window->requestScreenshot(path.string(), &error)) throw ScriptError("screenshot: " + error);
    s.out().flush(); // the window prints `screenshot: PATH` itself once the frame is saved
    s.frame();
    if (!fs::is_regular_file(path, ec))
        s.failure(c, "expected screenshot " + path.string() + " to be written, got no file (the reason is on stderr)");
}

void pointerRelease(const Command&, Session& s) {
    needWindow(s, "pointer").releasePointer();
    s.frame();
}

void pointerXy(const Command& c, Session& s) {
    needWindow(s, "pointer")
        .holdPointer(static_cast<float>(c.args["X"].number), static_cast<float>(c.args["Y"].number), pressed(c.args));
    s.frame();
}

void pointerAt(const Command& c, Session& s) {
    frontend::Window& window = needWindow(s, "pointer");
    const Target target = resolve(s.world(), c.args["REF"].ref);
    const std::optional<frontend::ScreenRect> rect = window.screenRectOf(*target.object);
    s.expectation(c, rect.has_value(), target.describe() + " on screen", "not drawn in the last frame");
    if (rect) window.holdPointer(rect->centreX(), rect->centreY(), pressed(c.args));
    s.frame();
}

void key(const Command& c, Session& s) {
    const std::string& name = c.args["KEY"].text;
    if (!needWindow(s, "key").setKey(name, pressed(c.args)))
        throw ScriptError("key: no key is named '" + name + "' (SDL key names: Up, W, Space, Escape, R, F12, ...)");
    s.frame();
}

void padButton(const Command& c, Session& s) {
    const std::string& name = c.args["BUTTON"].text;
    if (!needWindow(s, "pad").setPad(name, pressed(c.args) ? 1.0f : 0.0f))
        throw ScriptError("pad: no virtual controller could be attached to press " + name);
    s.frame();
}

void padAxis(const Command& c, Session& s) {
    const std::string& name = c.args["AXIS"].text;
    const double value = c.args["NUMBER"].number;
    if (value < -1 || value > 1)
        throw ScriptError("pad " + name + ": '" + c.args["NUMBER"].text + "' is not from -1 to 1");
    if (!needWindow(s, "pad").setPad(name, static_cast<float>(value)))
        throw ScriptError("pad: no virtual controller could be attached to move " + name);
    s.frame();
}

} // namespace script::commands
