// Commands that feed the push-message stand-in.
#include <filesystem>
#include <system_error>

#include "app/GameApp.h"
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "sdk/messaging/PushInbox.h"

namespace script::commands {

namespace fs = std::filesystem;

void push(const Command& c, Session& s) {
    fs::path source = c.args["FILE"].text;
    if (source.is_relative()) source = fs::path(s.script().directory) / source;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) throw ScriptError("push: no message file " + source.string());
    const fs::path inbox = s.app().inbox().inboxDir();
    fs::create_directories(inbox, ec);
    // The inbox skips dot files: copy under a hidden name, then rename, so it never reads half a file.
    const std::string name = "push-" + std::to_string(s.nextPushNumber()) + "-" + source.filename().string();
    const fs::path hidden = inbox / ("." + name);
    if (!fs::copy_file(source, hidden, fs::copy_options::overwrite_existing, ec) ||
        (fs::rename(hidden, inbox / name, ec), ec))
        throw ScriptError("push: cannot put " + source.string() + " into " + inbox.string() + ": " + ec.message());
}

void pushWait(const Command&, Session& s) { s.app().inbox().pollNow(); }

} // namespace script::commands
