// Conditions on the saved progress, on objects and components, and on the world.
#include "app/GameApp.h"
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace script::conditions {

namespace {

// Spells a flag as a script writes it, so the word shown after "got" is the one that would have
// made the check hold.
std::string yesNo(bool b) { return b ? "true" : "false"; }

/// == or != between two strings, as `text` and `scene` compare.
Outcome sameText(const std::string& actual, const Arg& op, const std::string& expected, std::string got) {
    // The match is exact, case and spaces included. An operator other than Eq counts as !=, which
    // fits because the patterns of `text` and `scene` offer just ==|!=.
    const bool equal = actual == expected;
    return {op.op == CompareOp::Eq ? equal : !equal, std::move(got)};
}

} // namespace

// --- saved progress ------------------------------------------------------------------------------------

Outcome pref(const Args& a, Session& s) {
    // Arguments are looked up by the placeholder's spelling in the form's pattern, so renaming one
    // in the table means renaming it here.
    const Arg& op = a["OP"];
    const double want = a["NUMBER"].number;
    const auto stored = s.app().store().get(a["KEY"].text);
    // A missing key compares as 0: `pref coins == 0` holds both for a stored 0 and for no key at
    // all. `haskey` tells the two apart.
    if (!stored) return {compareNumbers(0, op.op, want), "no such key (reads 0)"};
    // The comparison is done in double, but the message prints the stored integer itself, so a
    // large value is shown without rounding.
    if (auto* i = std::get_if<long long>(&*stored))
        return {compareNumbers(static_cast<double>(*i), op.op, want), std::to_string(*i) + " (int)"};
    const double f = std::get<double>(*stored);
    return {compareNumbers(f, op.op, want), formatNumber(f) + " (float)"};
}

Outcome hasKey(const Args& a, Session& s) {
    const bool has = s.app().store().hasKey(a["KEY"].text);
    // Comparing with the wanted flag serves both forms: for an absent key, `haskey KEY false`
    // gives false == false and holds.
    return {has == a["true|false"].flag, yesNo(has)};
}

// --- objects and components ----------------------------------------------------------------------------

Outcome active(const Args& a, Session& s) {
    // An object whose own flag is on still reads false here when a parent is inactive.
    const bool is = resolve(s.world(), a["REF"].ref).object->activeInHierarchy();
    return {is == a["true|false"].flag, yesNo(is)};
}

Outcome interactable(const Args& a, Session& s) {
    const RefSpec& ref = a["REF"].ref;
    // The flag is found by its field name, not through a Button type, so a slider's works by the
    // same path.
    const FieldAccess f = findField(resolve(s.world(), ref), "interactable", ref.text);
    const bool is = f.field->get(*f.component).as<bool>();
    return {is == a["true|false"].flag, yesNo(is)};
}

Outcome enabled(const Args& a, Session& s) {
    const RefSpec& ref = a["REF"].ref;
    const Target t = resolve(s.world(), ref);
    // A REF may stop at an object, which has no enabled flag of its own. That throws and stops the
    // run instead of counting as false; `active` is the check for objects.
    if (!t.component)
        throw ScriptError(ref.text + " is an object: enabled needs a component, such as ClassName or @Name.field");
    const bool is = t.component->enabled();
    return {is == a["true|false"].flag, yesNo(is)};
}

Outcome text(const Args& a, Session& s) {
    const RefSpec& ref = a["REF"].ref;
    const Target t = resolve(s.world(), ref);
    auto* label = componentOf<engine::Text>(t);
    // Throwing keeps `text REF != "x"` from holding merely because the object has no Text.
    if (!label) throw ScriptError(ref.text + " (" + t.describe() + ") has no Text");
    return sameText(label->text, a["==|!="], a["TEXT"].text, quoteText(label->text));
}

Outcome value(const Args& a, Session& s) {
    const RefSpec& ref = a["REF"].ref;
    const Target t = resolve(s.world(), ref);
    double v = 0;
    // The control is tried before the image, so where both are found the control's value is
    // compared and the fill amount is ignored.
    if (auto* control = componentOf<engine::ValueControl>(t)) v = control->value();
    else if (auto* image = componentOf<engine::Image>(t)) v = image->fillAmount();
    else throw ScriptError(ref.text + " (" + t.describe() + ") has no Slider, Scrollbar or Image");
    return {compareNumbers(v, a["OP"].op, a["NUMBER"].number), formatNumber(v)};
}

Outcome field(const Args& a, Session& s) {
    const Arg& m = a["REF.field"];
    // The read also yields the field and element, which compareField needs because VALUE has no
    // meaning until the field's type gives it one.
    const FieldRead read = readField(s.world(), m);
    return compareField(s.world(), *read.field, read.value, read.element, a["OP"].op, a["VALUE"], read.where);
}

// --- the world ---------------------------------------------------------------------------------------

Outcome timeScale(const Args& a, Session& s) {
    const double v = s.world().time().timeScale();
    return {compareNumbers(v, a["OP"].op, a["NUMBER"].number), formatNumber(v)};
}

Outcome scene(const Args& a, Session& s) {
    const std::string& name = s.world().sceneName();
    // "no scene" appears in the message alone; the comparison uses the empty name, so `scene !=
    // Main` holds while nothing is loaded.
    return sameText(name, a["==|!="], a["NAME"].text, name.empty() ? "no scene" : name);
}

Outcome logLine(const Args& a, Session& s) {
    const bool found = s.app().log().contains(a["TEXT"].text);
    return {found, found ? "such a line" : "no such line in this run's log"};
}

Outcome logContains(const Args& a, Session& s) {
    const bool found = s.app().log().containsSubstring(a["TEXT"].text);
    return {found, found ? "such a line" : "no line containing it in this run's log"};
}

Outcome quit(const Args& a, Session& s) {
    const bool asked = s.app().platform().quitRequested();
    return {asked == a["true|false"].flag, yesNo(asked)};
}

} // namespace script::conditions
