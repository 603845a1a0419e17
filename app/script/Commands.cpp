#include "app/script/Commands.h"

#include <exception>

#include "app/GameApp.h"
#include "app/script/Conditions.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "app/script/Teleport.h"
#include "engine/reflect/Actions.h"
#include "engine/ui/Button.h"

namespace script {

namespace {

using Handler = void (*)(const Command&, Session&);

constexpr double kDefaultTimeout = 30; ///< wait-until gives up after this much real time (s)

void scene(const Command& c, Session& s) {
    const std::string& name = c.args[0].text;
    std::vector<engine::Diagnostic> problems;
    if (!s.world().loadSceneNow(name, &problems)) {
        std::vector<std::string> details;
        for (auto& d : problems) details.push_back(d.toString());
        throw ScriptError("scene " + name + " failed to load", std::move(details));
    }
    s.frame();
}

void frames(const Command& c, Session& s) {
    for (long long i = 0, n = static_cast<long long>(c.args[0].number); i < n; ++i) s.frame();
}

void wait(const Command& c, Session& s) { s.runFor(c.args[0].number); }

void waitUntil(const Command& c, Session& s) {
    const double timeout = c.args.empty() ? kDefaultTimeout : c.args[0].number;
    Outcome outcome = evaluate(*c.cond, s);
    if (!outcome.held)
        s.runFor(timeout, [&] {
            outcome = evaluate(*c.cond, s);
            return outcome.held;
        });
    s.expectation(c, outcome.held, c.cond->text + " within " + formatNumber(timeout) + " s", outcome.got);
}

void expect(const Command& c, Session& s) {
    const Outcome outcome = evaluate(*c.cond, s);
    s.expectation(c, outcome.held, c.cond->text, outcome.got);
}

void click(const Command& c, Session& s) {
    const Target t = resolve(s.world(), c.args[0].ref);
    auto* button = componentOf<engine::Button>(t);
    if (!button) throw ScriptError(c.args[0].ref.text + " (" + t.describe() + ") has no Button");
    const std::string what = "to click " + button->gameObject().path();
    if (!button->gameObject().activeInHierarchy()) return s.expectation(c, false, what, "not active in the hierarchy");
    if (!button->enabled()) return s.expectation(c, false, what, "the Button is disabled");
    if (!button->interactable) return s.expectation(c, false, what, "not interactable");
    s.expectation(c, button->click(), what, "the click was refused");
}

engine::ActionArg actionArg(const Command& c, const engine::OperationInfo& op, const std::string& where) {
    const bool given = c.args.size() > 1;
    if (op.arg == engine::ArgType::None && given) throw ScriptError(where + " takes no argument");
    if (op.arg != engine::ArgType::None && !given)
        throw ScriptError(where + " takes an argument (" + std::string(engine::argTypeName(op.arg)) + ")");
    if (!given) return {};
    const Arg& a = c.args[1];
    if (a.quoted) return a.text;
    if (a.isInt) return static_cast<int>(a.number);
    return static_cast<float>(a.number);
}

void call(const Command& c, Session& s) {
    const Arg& m = c.args[0];
    const OperationAccess access = findOperation(resolve(s.world(), m.ref), m.member, m.ref.text);
    const std::string where = m.ref.text + "." + m.member;
    const engine::ActionArg arg = actionArg(c, *access.operation, where);
    std::string error;
    try {
        if (!engine::callOperation(*access.component, m.member, arg, &error)) throw ScriptError(where + ": " + error);
    } catch (const ScriptError&) { throw; } catch (const std::exception& e) {
        s.failure(c, where + " failed: " + e.what());
    }
}

void set(const Command& c, Session& s) {
    const Arg& m = c.args[0];
    const FieldAccess f = findField(resolve(s.world(), m.ref), m.member, m.ref.text);
    const std::string where = m.ref.text + "." + m.member;
    const bool element = m.index >= 0;
    engine::Value value = valueForField(s.world(), *f.field, c.args[1], element, where);
    if (element) {
        if (!f.field->isArray) throw ScriptError(where + " is not a list");
        engine::ValueList list = f.field->get(*f.component).as<engine::ValueList>();
        if (static_cast<std::size_t>(m.index) >= list.size())
            throw ScriptError(where + "[" + std::to_string(m.index) + "]: the list has " + std::to_string(list.size()) +
                              " elements");
        list[static_cast<std::size_t>(m.index)] = std::move(value);
        value = std::move(list);
    }
    try {
        f.field->set(*f.component, value);
    } catch (const std::exception& e) { s.failure(c, "setting " + where + " failed: " + e.what()); }
}

void pref(const Command& c, Session& s) {
    const Arg& kind = c.args[0];
    const Arg& key = c.args[1];
    const Arg& v = c.args[2];
    if (kind.text == "float") return s.app().store().setFloat(key.text, static_cast<float>(v.number));
    if (!v.isInt)
        throw ScriptError("pref int " + key.text + ": '" + v.text + "' is not a whole number that fits an int");
    s.app().store().setInt(key.text, static_cast<int>(v.number));
}

void input(const Command& c, Session& s) {
    s.world().controls().set(c.args[0].text, static_cast<float>(c.args[1].number));
}

void teleportTo(const Command& c, Session& s) {
    engine::GameObject& object = *resolve(s.world(), c.args[0].ref).object;
    const engine::GameObject& destination = *resolve(s.world(), c.args[1].ref).object;
    teleport(object, destination.position(), destination.rotation());
}

void teleportXyz(const Command& c, Session& s) {
    engine::GameObject& object = *resolve(s.world(), c.args[0].ref).object;
    const engine::Vec3 position(c.args[1].number, c.args[2].number, c.args[3].number);
    const engine::Quat rotation = c.args.size() > 4
                                      ? engine::quatFromEulerDegrees({0, static_cast<float>(c.args[4].number), 0})
                                      : object.rotation();
    teleport(object, position, rotation);
}

Handler handlerFor(CmdKind kind) {
    switch (kind) {
    case CmdKind::Scene: return scene;
    case CmdKind::Frames: return frames;
    case CmdKind::Wait: return wait;
    case CmdKind::WaitUntil: return waitUntil;
    case CmdKind::Click: return click;
    case CmdKind::Call: return call;
    case CmdKind::Set: return set;
    case CmdKind::Pref: return pref;
    case CmdKind::Input: return input;
    case CmdKind::TeleportTo: return teleportTo;
    case CmdKind::TeleportXyz: return teleportXyz;
    case CmdKind::Expect: return expect;
    case CmdKind::Dump: return dump;
    case CmdKind::Push: return push;
    case CmdKind::PushWait: return pushWait;
    case CmdKind::Screenshot: return screenshot;
    case CmdKind::PointerRelease: return pointerRelease;
    case CmdKind::PointerXy: return pointerXy;
    case CmdKind::PointerAt: return pointerAt;
    case CmdKind::Key: return key;
    }
    return nullptr;
}

} // namespace

void execute(const Command& command, Session& session) { handlerFor(command.kind)(command, session); }

} // namespace script
