// Commands that print what the game holds, and that feed the push-message stand-in.
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/GameApp.h"
#include "app/script/Commands.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "app/script/Values.h"
#include "sdk/analytics/AnalyticsSink.h"
#include "sdk/messaging/PushInbox.h"

namespace script {

namespace {

namespace fs = std::filesystem;

void dumpPrefs(Session& s) {
    for (const engine::StoreEntry& e : s.app().store().all()) {
        if (auto* i = std::get_if<long long>(&e.value)) s.out() << e.key << " int " << *i << "\n";
        else s.out() << e.key << " float " << formatNumber(std::get<double>(e.value)) << "\n";
    }
}

void dumpLog(Session& s) {
    for (const engine::LogLine& line : s.app().log().lines())
        s.out() << (line.channel == engine::LogChannel::Debug ? "[debug] " : "[error] ") << line.text << "\n";
}

/// One line per object in scene order: its path, tag and state, then its components.
void dumpObject(const engine::GameObject& o, std::ostream& out) {
    out << o.path();
    if (o.tag() != "Untagged") out << " #" << o.tag();
    if (!o.activeSelf()) out << " (inactive)";
    else if (!o.activeInHierarchy()) out << " (inactive parent)";
    out << " [";
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        const engine::Component& c = *o.components()[i];
        out << (i ? " " : "") << c.type().name << (c.enabled() ? "" : "(disabled)");
    }
    out << "]\n";
    for (auto& child : o.children()) dumpObject(*child, out);
}

void dumpObjects(Session& s) {
    for (auto& root : s.world().roots()) dumpObject(*root, s.out());
}

void dumpEvents(Session& s) {
    for (const std::string& name : s.app().analytics().eventsThisRun()) s.out() << name << "\n";
}

} // namespace

void dump(const Command& c, Session& s) {
    const std::string& what = c.args[0].text;
    if (what == "prefs") dumpPrefs(s);
    else if (what == "log") dumpLog(s);
    else if (what == "objects") dumpObjects(s);
    else dumpEvents(s);
    s.out().flush();
}

void push(const Command& c, Session& s) {
    fs::path source = c.args[0].text;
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

} // namespace script
