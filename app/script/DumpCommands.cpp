// Commands that print what the game holds, a line per item, in forms a tool can read back.
#include <ostream>

#include "app/GameApp.h"
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "sdk/analytics/AnalyticsSink.h"

namespace script::commands {

namespace {

void dumpPrefs(Session& s) {
    for (const engine::StoreEntry& e : s.app().store().all()) {
        // A value that is not an integer is taken as a double; std::get would throw on any other
        // type.
        if (auto* i = std::get_if<long long>(&e.value)) s.out() << e.key << " int " << *i << "\n";
        else s.out() << e.key << " float " << formatNumber(std::get<double>(e.value)) << "\n";
    }
}

void dumpLog(Session& s) {
    for (const engine::LogLine& line : s.app().log().lines())
        s.out() << (line.channel == engine::LogChannel::Debug ? "[debug] " : "[error] ") << line.text << "\n";
}

/// One line per object in scene order: its path, tag, state and position, then its components.
void dumpObject(const engine::GameObject& o, std::ostream& out) {
    out << o.path();
    // "Untagged" stands for having no tag, so it is left out and a # in this place means a real
    // tag.
    if (o.tag() != "Untagged") out << " #" << o.tag();
    // The object's own flag is tested first. "(inactive parent)" therefore means its own flag is
    // on and an ancestor's is off; when both are off the line says "(inactive)".
    if (!o.activeSelf()) out << " (inactive)";
    else if (!o.activeInHierarchy()) out << " (inactive parent)";
    out << " at " << formatValue(engine::Value(o.position())) << " [";
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        const engine::Component& c = *o.components()[i];
        // The space goes before every component but the first, giving `[A B(disabled)]` with no
        // stray blank at either end.
        out << (i ? " " : "") << c.type().name << (c.enabled() ? "" : "(disabled)");
    }
    out << "]\n";
    // A parent's line comes before its children's, depth first, so each subtree prints as one
    // unbroken block.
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
    const std::string& what = c.args["prefs|log|objects|events"].text;
    // The last branch takes whatever is left, relying on the pattern to admit just four words. A
    // fifth word in the pattern would print events until it has a branch here.
    if (what == "prefs") dumpPrefs(s);
    else if (what == "log") dumpLog(s);
    else if (what == "objects") dumpObjects(s);
    else dumpEvents(s);
    s.out().flush();
}

void dumpField(const Command& c, Session& s) {
    const Arg& m = c.args["REF.field"];
    const std::string value = formatValue(readField(s.world(), m).value); // a REF to nothing prints nothing
    s.out() << m.written << " " << value << std::endl;
}

void dumpPosition(const Command& c, Session& s) {
    const Arg& ref = c.args["REF"];
    // The REF is resolved before anything is written, so one that resolves to nothing throws
    // without leaving half a line in the output.
    const engine::Vec3 position = resolve(s.world(), ref.ref).object->position();
    s.out() << "position " << ref.written << " " << formatValue(engine::Value(position)) << std::endl;
}

} // namespace script::commands
