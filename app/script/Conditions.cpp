#include "app/script/Conditions.h"

#include <algorithm>

#include "app/GameApp.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/analytics/AnalyticsSink.h"

namespace script {

namespace {

using Args = std::vector<Arg>;
using Evaluator = Outcome (*)(const Args&, Session&);

std::string yesNo(bool b) { return b ? "true" : "false"; }

Outcome countIs(long long count, const Arg& op, const Arg& n) {
    return {compareNumbers(static_cast<double>(count), op.op, n.number), std::to_string(count)};
}

// --- saved progress ------------------------------------------------------------------------------------

Outcome pref(const Args& a, Session& s) {
    const auto stored = s.app().store().get(a[0].text);
    if (!stored) return {compareNumbers(0, a[1].op, a[2].number), "no such key (reads 0)"};
    if (auto* i = std::get_if<long long>(&*stored))
        return {compareNumbers(static_cast<double>(*i), a[1].op, a[2].number), std::to_string(*i) + " (int)"};
    const double f = std::get<double>(*stored);
    return {compareNumbers(f, a[1].op, a[2].number), formatNumber(f) + " (float)"};
}

Outcome hasKey(const Args& a, Session& s) {
    const bool has = s.app().store().hasKey(a[0].text);
    return {has == a[1].flag, yesNo(has)};
}

// --- objects and components ----------------------------------------------------------------------------

Outcome active(const Args& a, Session& s) {
    const bool is = resolve(s.world(), a[0].ref).object->activeInHierarchy();
    return {is == a[1].flag, yesNo(is)};
}

Outcome interactable(const Args& a, Session& s) {
    const Target t = resolve(s.world(), a[0].ref);
    const FieldAccess f = findField(t, "interactable", a[0].ref.text);
    const bool is = f.field->get(*f.component).as<bool>();
    return {is == a[1].flag, yesNo(is)};
}

Outcome enabled(const Args& a, Session& s) {
    const Target t = resolve(s.world(), a[0].ref);
    if (!t.component)
        throw ScriptError(a[0].ref.text + " is an object: enabled needs a component, such as ClassName or @Name.field");
    const bool is = t.component->enabled();
    return {is == a[1].flag, yesNo(is)};
}

Outcome text(const Args& a, Session& s) {
    const Target t = resolve(s.world(), a[0].ref);
    auto* label = componentOf<engine::Text>(t);
    if (!label) throw ScriptError(a[0].ref.text + " (" + t.describe() + ") has no Text");
    const bool equal = label->text == a[2].text;
    return {a[1].op == CompareOp::Eq ? equal : !equal, "\"" + label->text + "\""};
}

Outcome value(const Args& a, Session& s) {
    const Target t = resolve(s.world(), a[0].ref);
    double v = 0;
    if (auto* control = componentOf<engine::ValueControl>(t)) v = control->value();
    else if (auto* image = componentOf<engine::Image>(t)) v = image->fillAmount();
    else throw ScriptError(a[0].ref.text + " (" + t.describe() + ") has no Slider, Scrollbar or Image");
    return {compareNumbers(v, a[1].op, a[2].number), formatNumber(v)};
}

Outcome field(const Args& a, Session& s) {
    const Target t = resolve(s.world(), a[0].ref);
    const FieldAccess f = findField(t, a[0].member, a[0].ref.text);
    const std::string where = a[0].ref.text + "." + a[0].member;
    engine::Value v = f.field->get(*f.component);
    const bool element = a[0].index >= 0;
    if (element) {
        if (!f.field->isArray) throw ScriptError(where + " is not a list");
        const auto& list = v.as<engine::ValueList>();
        if (static_cast<std::size_t>(a[0].index) >= list.size())
            throw ScriptError(where + "[" + std::to_string(a[0].index) + "]: the list has " +
                              std::to_string(list.size()) + " elements");
        engine::Value item = list[static_cast<std::size_t>(a[0].index)]; // list lives inside v
        v = std::move(item);
    }
    return compareField(s.world(), *f.field, v, element, a[1].op, a[2], where);
}

Outcome position(const Args& a, Session& s) {
    const engine::Vec3 p = resolve(s.world(), a[0].ref).object->position();
    const double v = a[1].text == "x" ? p.x : a[1].text == "y" ? p.y : p.z;
    return {compareNumbers(v, a[2].op, a[3].number), formatNumber(v)};
}

// --- the world ---------------------------------------------------------------------------------------

Outcome timeScale(const Args& a, Session& s) {
    const double v = s.world().time().timeScale();
    return {compareNumbers(v, a[0].op, a[1].number), formatNumber(v)};
}

Outcome scene(const Args& a, Session& s) {
    const std::string& name = s.world().sceneName();
    const bool equal = name == a[1].text;
    return {a[0].op == CompareOp::Eq ? equal : !equal, name.empty() ? "no scene" : name};
}

Outcome logLine(const Args& a, Session& s) {
    const bool found = s.app().log().contains(a[0].text);
    return {found, found ? "such a line" : "no such line in this run's log"};
}

Outcome logContains(const Args& a, Session& s) {
    const bool found = s.app().log().containsSubstring(a[0].text);
    return {found, found ? "such a line" : "no line containing it in this run's log"};
}

Outcome quit(const Args& a, Session& s) {
    const bool asked = s.app().platform().quitRequested();
    return {asked == a[0].flag, yesNo(asked)};
}

// --- outside services ------------------------------------------------------------------------------

Outcome event(const Args& a, Session& s) {
    const int n = s.app().analytics().count(a[0].text);
    return {n > 0, n > 0 ? "sent " + std::to_string(n) + " times" : "not sent in this run"};
}

Outcome events(const Args& a, Session& s) { return countIs(s.app().analytics().count(a[0].text), a[1], a[2]); }

Outcome ad(const Args& a, Session& s) {
    const auto& ads = s.app().ads();
    const int n = a[1].text == "any" ? ads.requests(a[0].text) : ads.requests(a[0].text, static_cast<int>(a[1].number));
    return countIs(n, a[2], a[3]);
}

Outcome link(const Args& a, Session& s) {
    const auto links = s.app().openedLinks();
    const bool opened = std::find(links.begin(), links.end(), a[0].text) != links.end();
    std::string got = links.empty() ? "no link opened" : "";
    for (auto& l : links) got += (got.empty() ? "links opened: " : ", ") + l;
    return {opened, got};
}

Outcome links(const Args& a, Session& s) {
    return countIs(static_cast<long long>(s.app().openedLinks().size()), a[0], a[1]);
}

Evaluator evaluatorFor(CondKind kind) {
    switch (kind) {
    case CondKind::Pref: return pref;
    case CondKind::HasKey: return hasKey;
    case CondKind::Active: return active;
    case CondKind::Interactable: return interactable;
    case CondKind::Enabled: return enabled;
    case CondKind::Text: return text;
    case CondKind::Value: return value;
    case CondKind::Field: return field;
    case CondKind::TimeScale: return timeScale;
    case CondKind::Scene: return scene;
    case CondKind::Log: return logLine;
    case CondKind::LogContains: return logContains;
    case CondKind::Position: return position;
    case CondKind::Event: return event;
    case CondKind::Events: return events;
    case CondKind::Ad: return ad;
    case CondKind::Link: return link;
    case CondKind::Links: return links;
    case CondKind::Quit: return quit;
    }
    return nullptr;
}

} // namespace

Outcome evaluate(const Condition& condition, Session& session) {
    return evaluatorFor(condition.kind)(condition.args, session);
}

} // namespace script
