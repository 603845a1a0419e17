/*
 * Carries out script commands once they are parsed: execute and evaluate follow the form stored in
 * a command or condition to its handler, and the handlers below act on the game through the
 * Session. Handlers look up objects and members in the world at the moment they run, so a
 * reference is resolved against the current scene. Outcomes take two routes: a command that cannot
 * be carried out as written throws ScriptError, while a check that does not hold or game code that
 * throws is recorded on the session against its command.
 */
#include "app/script/Commands.h"

#include <exception>

#include "app/GameApp.h"
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "app/script/Teleport.h"
#include "engine/reflect/Actions.h"
#include "engine/ui/Button.h"

namespace script {

void execute(const Command& command, Session& session) { command.form->run(command, session); }

Outcome evaluate(const Condition& condition, Session& session) {
    return condition.form->evaluate(condition.args, session);
}

namespace commands {

namespace {

constexpr double kDefaultTimeout = 30; ///< wait-until gives up after this much unscaled time (s)

engine::ActionArg actionArg(const Command& c, const engine::OperationInfo& op, const std::string& where) {
    const bool given = c.args.has("ARG");
    if (op.arg == engine::ArgType::None && given) throw ScriptError(where + " takes no argument");
    if (op.arg != engine::ArgType::None && !given)
        throw ScriptError(where + " takes an argument (" + std::string(engine::argTypeName(op.arg)) + ")");
    // Past the two checks, a missing argument means the operation takes none.
    if (!given) return {};
    const Arg& a = c.args["ARG"];
    // Quotes decide first: "5" in quotes stays text, a bare 5 becomes an int and 2.5 a float.
    if (a.quoted) return a.text;
    if (a.isInt) return static_cast<int>(a.number);
    return static_cast<float>(a.number);
}

/// The list with one element replaced, for `set REF.field[i] VALUE`.
engine::Value withElement(const FieldAccess& f, const Arg& m, engine::Value element, const std::string& where) {
    if (!f.field->isArray) throw ScriptError(where + " is not a list");
    // The edit is made on a local list; the component sees it only when the caller sets the
    // returned value.
    engine::ValueList list = f.field->get(*f.component).as<engine::ValueList>();
    // The result is dropped: the call precedes the subscript, which does no range check of its
    // own.
    elementOf(list, m.index, where);
    list[static_cast<std::size_t>(m.index)] = std::move(element);
    return list;
}

} // namespace

void scene(const Command& c, Session& s) {
    const std::string& name = c.args["NAME"].text;
    std::vector<engine::Diagnostic> problems;
    if (!s.world().loadSceneNow(name, &problems)) {
        std::vector<std::string> details;
        for (auto& d : problems) details.push_back(d.toString());
        throw ScriptError("scene " + name + " failed to load", std::move(details));
    }
    // One frame runs at once, so the next command finds the scene already started.
    s.frame();
}

void frames(const Command& c, Session& s) {
    for (long long i = 0, n = static_cast<long long>(c.args["N"].number); i < n; ++i) s.frame();
}

// An empty string accepts the count, and kMostFrames itself still passes. The comparison is made
// in double, so a count too large for the long long cast in frames is measured properly too.
std::string checkFrames(const Command& c, const ParseContext&) {
    const Arg& n = c.args["N"];
    if (n.number <= static_cast<double>(kMostFrames)) return "";
    return "expected at most " + std::to_string(kMostFrames) + " frames, got '" + n.text + "'";
}

void wait(const Command& c, Session& s) { s.runFor(c.args["S"].number); }

void waitUntil(const Command& c, Session& s) {
    const double timeout = c.args.has("S") ? c.args["S"].number : kDefaultTimeout;
    // The condition is tried before any frame runs, so one that already holds takes no simulated
    // time.
    Outcome outcome = evaluate(*c.cond, s);
    if (!outcome.held)
        s.runFor(timeout, [&] {
            // Overwriting outcome keeps the latest reading, so a timeout reports the value last
            // seen and not the first one.
            outcome = evaluate(*c.cond, s);
            return outcome.held;
        });
    s.expectation(c, outcome.held, c.cond->text + " within " + formatNumber(timeout) + " s", outcome.got);
}

void expect(const Command& c, Session& s) {
    const Outcome outcome = evaluate(*c.cond, s);
    s.expectation(c, outcome.held, c.cond->text, outcome.got);
}

// A target without a Button is a script error, but a Button that cannot be pressed is a failed
// expectation. The states are tested one by one ahead of click() so that the report names the
// particular reason.
void click(const Command& c, Session& s) {
    const RefSpec& ref = c.args["REF"].ref;
    const Target t = resolve(s.world(), ref);
    auto* button = componentOf<engine::Button>(t);
    if (!button) throw ScriptError(ref.text + " (" + t.describe() + ") has no Button");
    const std::string what = "to click " + button->gameObject().path();
    if (!button->gameObject().activeInHierarchy()) return s.expectation(c, false, what, "not active in the hierarchy");
    if (!button->enabled()) return s.expectation(c, false, what, "the Button is disabled");
    if (!button->interactable) return s.expectation(c, false, what, "not interactable");
    s.expectation(c, button->click(), what, "the click was refused");
}

void call(const Command& c, Session& s) {
    const Arg& m = c.args["REF.Operation"];
    const OperationAccess access = findOperation(resolve(s.world(), m.ref), m.member, m.ref.text);
    const std::string where = m.ref.text + "." + m.member;
    const engine::ActionArg arg = actionArg(c, *access.operation, where);
    std::string error;
    // The ScriptError handler has to come first: it passes a rejected call on unchanged, while
    // other exceptions from the operation are recorded as this command's failure.
    try {
        if (!engine::callOperation(*access.component, m.member, arg, &error)) throw ScriptError(where + ": " + error);
    } catch (const ScriptError&) { throw; } catch (const std::exception& e) {
        s.failure(c, where + " failed: " + e.what());
    }
}

void set(const Command& c, Session& s) {
    const Arg& m = c.args["REF.field"];
    const FieldAccess f = findField(resolve(s.world(), m.ref), m.member, m.ref.text);
    const std::string where = m.ref.text + "." + m.member;
    // A negative index means that the script named the whole field.
    const bool element = m.index >= 0;
    // Conversion stays outside the try block, so a ScriptError raised by an unsuitable value
    // leaves this handler; only exceptions from the setter become a recorded failure.
    engine::Value value = valueForField(s.world(), *f.field, c.args["VALUE"], element, where);
    // For an element the whole list is rebuilt, so the field is always set with a complete value.
    if (element) value = withElement(f, m, std::move(value), where);
    try {
        f.field->set(*f.component, value);
    } catch (const std::exception& e) { s.failure(c, "setting " + where + " failed: " + e.what()); }
}

void pref(const Command& c, Session& s) {
    const Arg& key = c.args["KEY"];
    const Arg& v = c.args["NUMBER"];
    // A float preference takes whole numbers too, whereas `pref int` with 2.5 is an error, not a
    // rounded value.
    if (c.args["int|float"].text == "float") return s.app().store().setFloat(key.text, static_cast<float>(v.number));
    if (!v.isInt)
        throw ScriptError("pref int " + key.text + ": '" + v.text + "' is not a whole number that fits an int");
    s.app().store().setInt(key.text, static_cast<int>(v.number));
}

void teleportTo(const Command& c, Session& s) {
    engine::GameObject& object = *resolve(s.world(), c.args["REF"].ref).object;
    const engine::GameObject& destination = *resolve(s.world(), c.args["REF2"].ref).object;
    teleport(object, destination.position(), destination.rotation());
}

void teleportXyz(const Command& c, Session& s) {
    engine::GameObject& object = *resolve(s.world(), c.args["REF"].ref).object;
    const engine::Vec3 position(c.args["X"].number, c.args["Y"].number, c.args["Z"].number);
    // YAW is in degrees about the y axis and replaces the whole rotation, so any pitch or roll is
    // lost; without it the object keeps its present rotation.
    const engine::Quat rotation = c.args.has("YAW")
                                      ? engine::quatFromEulerDegrees({0, static_cast<float>(c.args["YAW"].number), 0})
                                      : object.rotation();
    teleport(object, position, rotation);
}

} // namespace commands

} // namespace script
