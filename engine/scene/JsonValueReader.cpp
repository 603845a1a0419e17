// Field values of scene files: JSON converted to exactly the kind each reflected field holds.
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/World.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine::detail {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxEachCount = SceneLimits::kMaxEachCount;

// Worded to follow "expects". For an array field it describes one element.
const char* expectedKind(FieldType type) {
    switch (type) {
    case FieldType::Bool: return "true or false";
    case FieldType::Int: return "an integer";
    case FieldType::Float: return "a number";
    case FieldType::String: return "a string";
    case FieldType::Vector: return "a vector [x, y, z]";
    case FieldType::Colour: return "a colour [r, g, b], [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\"";
    case FieldType::ObjectRef:
    case FieldType::ComponentRef: return "an object path or null";
    case FieldType::Action: return "an action \"/Object/Path:Component.Operation\"";
    }
    return "?";
}

// Quotes a value in a message, at most 40 characters long: a longer text keeps its first 37 and
// gets "...".
std::string shown(const Json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string expectsGot(FieldType type, const Json& j) {
    return std::string("expects ") + expectedKind(type) + ", got " + shown(j);
}

// Stream formatting drops trailing zeros, so a bound of 0.5 reads "0.5", where std::to_string
// would give "0.500000". It keeps six significant digits.
std::string formatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Takes integers as well. Nothing comes back both for a non-number and for a number beyond float
// range, such as 1e39; a caller that wants to tell them apart asks is_number(). The negated
// comparison turns NaN away too.
std::optional<float> asFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!(std::fabs(d) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(d);
}

// The parser's own number kind decides, so 3.0 is refused although its value is whole.
std::optional<Value> readInt(SceneBuild& build, const Json& j, const Spot& at) {
    if (!j.is_number_integer()) {
        build.report(at, expectsGot(FieldType::Int, j));
        return std::nullopt;
    }
    // Unsigned numbers are compared as unsigned: read as int64_t, 18446744073709551615 would turn
    // into -1 and pass.
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                             : j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX;
    if (!fits) {
        build.report(at, shown(j) + " is too large for an integer");
        return std::nullopt;
    }
    return Value(static_cast<int>(j.get<std::int64_t>()));
}

// A wrong length, a non-number and a number too large for a float share one message, which shows
// the array as a whole.
std::optional<Value> readVec3(SceneBuild& build, const Json& j, const Spot& at) {
    if (j.is_array() && j.size() == 3) {
        auto x = asFloat(j[0]), y = asFloat(j[1]), z = asFloat(j[2]);
        if (x && y && z) return Value(Vec3(*x, *y, *z));
    }
    build.report(at, expectsGot(FieldType::Vector, j));
    return std::nullopt;
}

// "#ff8000" gives 1, 128 / 255 (about 0.502) and 0, with alpha left at 1. Returns nothing for any
// other shape, and the caller reports it.
std::optional<Colour> hexColour(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Pairs start at 1, 3, 5 and, in the nine-character form, 7, so k stays below 4.
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        const std::string pair = s.substr(1 + k * 2, 2);
        // std::stoi would accept a sign or a leading space, as in "+f", and throw on a pair
        // without digits.
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
        channels[k] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

// A string is taken as written, without build.expand(). One that isn't a hex colour falls through
// to the general message at the end.
std::optional<Value> readColour(SceneBuild& build, const Json& j, const Spot& at) {
    if (j.is_string()) {
        if (auto c = hexColour(j.get<std::string>())) return Value(*c);
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        // Two flags choose the message: [2, 0, 0] is told about the range 0..1, while [2, "x", 0]
        // is told what a colour looks like. An entry that isn't a number leaves inRange as it was.
        bool numbers = true, inRange = true;
        for (std::size_t k = 0; k < j.size(); ++k) {
            auto f = asFloat(j[k]);
            numbers = numbers && f;
            if (f) ch[k] = *f;
            inRange = inRange && (!f || (*f >= 0 && *f <= 1));
        }
        if (numbers && !inRange) {
            build.report(at, "colour channels run 0..1, got " + shown(j));
            return std::nullopt;
        }
        if (numbers) return Value(Colour{ch[0], ch[1], ch[2], ch[3]});
    }
    build.report(at, expectsGot(FieldType::Colour, j));
    return std::nullopt;
}

// Kinds that name other objects. They can't be set while objects are still being read, so they are
// queued in build.links.
bool isLinkKind(FieldType type) {
    return type == FieldType::ObjectRef || type == FieldType::ComponentRef || type == FieldType::Action;
}

// Range of a number field; prefix names the element of an array field.
bool inRange(SceneBuild& build, const FieldInfo& field, const Value& v, const Spot& at, const std::string& prefix) {
    if (!field.min && !field.max) return true;
    const double x = v.is<int>() ? v.as<int>() : v.is<float>() ? v.as<float>() : 0.0;
    // Bounds are inclusive, and either may be absent. A value of 12 is "outside the range 0..10"
    // if both are set, but "above the maximum 10" if just the maximum is.
    const bool low = field.min && x < *field.min, high = field.max && x > *field.max;
    if (!low && !high) return true;
    std::string msg = prefix + formatNumber(x);
    if (field.min && field.max)
        msg += " is outside the range " + formatNumber(*field.min) + ".." + formatNumber(*field.max);
    else if (low) msg += " is below the minimum " + formatNumber(*field.min);
    else msg += " is above the maximum " + formatNumber(*field.max);
    build.report(at, msg);
    return false;
}

} // namespace

// Reads the kinds that need no other object. Each failure is reported here or in the helper, so a
// caller that gets nothing back must not report again. Link kinds have no case and would end in
// the general message; callers sort them out first.
template <class J>
std::optional<Value> readPlainValue(SceneBuild& build, FieldType type, const J& j, const Spot& at) {
    switch (type) {
    case FieldType::Bool:
        if (j.is_boolean()) return Value(j.template get<bool>());
        break;
    case FieldType::Int: return readInt(build, j, at);
    case FieldType::Float:
        if (auto f = asFloat(j)) return Value(*f);
        // asFloat() has already failed, so a number at this point is one out of float range.
        if (j.is_number()) {
            build.report(at, shown(j) + " is too large for a float");
            return std::nullopt;
        }
        break;
    case FieldType::String:
        // Placeholders are replaced before the value is stored.
        if (j.is_string()) return Value(build.expand(j.template get<std::string>()));
        break;
    case FieldType::Vector: return readVec3(build, j, at);
    case FieldType::Colour: return readColour(build, j, at);
    default: break;
    }
    build.report(at, expectsGot(type, j));
    return std::nullopt;
}
// The template's body is in this source file, so other files can link against it just for the type
// instantiated here.
template std::optional<Value> readPlainValue<Json>(SceneBuild&, FieldType, const Json&, const Spot&);

namespace {

// One element of a reference or action field, checked as far as it can be before objects exist.
bool readLinkElement(SceneBuild& build, const FieldInfo& field, const Json& j, const Spot& at,
                     const std::string& prefix, PendingElement& out) {
    // Set before any return, so that each element keeps its own place in the file for later
    // passes.
    out.pointer = at.pointer;
    // Null clears a reference. For an action it goes on to the string test and is reported there.
    if (j.is_null() && field.type != FieldType::Action) {
        out.null = true;
        return true;
    }
    if (!j.is_string()) {
        build.report(at, prefix + expectsGot(field.type, j));
        return false;
    }
    // Expanded first, because the checks below apply to the finished path and not to its pattern.
    const std::string text = build.expand(j.get<std::string>());
    if (field.type != FieldType::Action) {
        // A lone "/" names no object. Whether the object exists isn't known yet and isn't tested
        // here.
        if (text.size() < 2 || text.front() != '/') {
            build.report(at, prefix + "expects an absolute object path (\"/Root/Child\"), got " + shown(j));
            return false;
        }
        out.path = text;
        return true;
    }
    ActionText action;
    std::string error;
    // The action is checked against the known types just if its text parsed; whichever step fails
    // supplies the error.
    if (!parseActionText(text, action, error) || !checkActionText(build.types(), action, out, error)) {
        build.report(at, prefix + error);
        return false;
    }
    return true;
}

// The elements of an array field with the JSON pointer of each: a JSON array, or {"each": ..., "count": n}
// written out as n path strings.
bool arrayElements(SceneBuild& build, const FieldInfo& field, const Json& j, const Spot& at, Json& storage,
                   std::vector<std::pair<const Json*, std::string>>& out) {
    if (j.is_array()) {
        // Points into the document itself, so j must outlive out. Element 2 of a field at "/a/b"
        // gets the pointer "/a/b/2".
        for (std::size_t k = 0; k < j.size(); ++k) out.emplace_back(&j[k], at.pointer + "/" + std::to_string(k));
        return true;
    }
    if (!j.is_object() || !j.contains("each")) {
        build.report(at,
                     std::string("expects an array, each element ") + expectedKind(field.type) + ", got " + shown(j));
        return false;
    }
    // Problems are gathered up to the return below, so a bad key, pattern and count show up
    // together.
    bool ok = true;
    for (auto& [key, value] : j.items())
        if (key != "each" && key != "count") {
            build.report(at, "unknown key \"" + key + "\" in an each list");
            ok = false;
        }
    const Json& pattern = j["each"];
    const Json* count = j.contains("count") ? &j["count"] : nullptr;
    // The tests run from left to right: the count must exist and be an integer before its value is
    // read. Zero is allowed and gives an empty list.
    const bool countOk = count && count->is_number_integer() && count->get<std::int64_t>() >= 0 &&
                         count->get<std::int64_t>() <= kMaxEachCount;
    if (!pattern.is_string()) build.report(at, "each expects a path string with {i}, got " + shown(pattern));
    if (!countOk) build.report(at, "each needs a count of 0.." + std::to_string(kMaxEachCount));
    if (!ok || !pattern.is_string() || !countOk) return false;
    storage = Json::array();
    const int n = count->get<int>();
    // "/Car{i}" with a count of 3 becomes "/Car0", "/Car1" and "/Car2".
    for (int i = 0; i < n; ++i) storage.push_back(substituteIndex(pattern.get<std::string>(), i));
    // Addresses are taken in a second loop, since push_back may move the elements while storage
    // grows. These elements don't exist in the file, so they share the field's own pointer.
    for (auto& e : storage) out.emplace_back(&e, at.pointer);
    return true;
}

// Sets the field as a whole or not at all: one bad element leaves the component's value alone, but
// the remaining elements are still checked.
void readArrayField(SceneBuild& build, Component& component, const FieldInfo& field, const Json& j, const Spot& at) {
    // Lives here because the pointers in elements may refer to it until the function ends.
    Json storage;
    std::vector<std::pair<const Json*, std::string>> elements;
    if (!arrayElements(build, field, j, at, storage, elements)) return;
    bool ok = true;
    // A negative arrayLength accepts any number of elements. After a mismatch the elements are
    // still read for their own problems.
    if (field.arrayLength >= 0 && static_cast<int>(elements.size()) != field.arrayLength) {
        build.report(at, "expects " + std::to_string(field.arrayLength) + " elements, got " +
                             std::to_string(elements.size()));
        ok = false;
    }
    PendingLink link{Ref<Component>(&component), &field, at, {}};
    ValueList values;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        Spot elementAt = at;
        elementAt.pointer = elements[k].second;
        const std::string prefix = "element " + std::to_string(k) + ": ";
        if (isLinkKind(field.type)) {
            // The call stands before "&& ok" so that it runs even after an earlier element failed.
            ok = readLinkElement(build, field, *elements[k].first, elementAt, prefix, link.elements.emplace_back()) &&
                 ok;
            continue;
        }
        Spot quiet = elementAt;
        // readPlainValue() takes no prefix, so the element's number travels in the spot; inRange()
        // gets it as a prefix instead.
        quiet.subject = "element " + std::to_string(k);
        std::optional<Value> v = readPlainValue(build, field.type, *elements[k].first, quiet);
        ok = v && inRange(build, field, *v, elementAt, prefix) && ok;
        // A failed element leaves a gap that shifts later ones, which does no harm because values
        // is dropped unless ok holds.
        if (v) values.push_back(std::move(*v));
    }
    if (!ok) return;
    // Links wait for the later pass; plain values are set at once, in one call.
    if (isLinkKind(field.type)) build.links.push_back(std::move(link));
    else field.set(component, Value(std::move(values)));
}

// The catch turns an exception, such as one thrown by the field's setter, into a diagnostic for
// this field, and reading goes on with the next.
void readField(SceneBuild& build, Component& component, const FieldInfo& field, const Json& j, const Spot& at) {
    try {
        if (field.isArray) return readArrayField(build, component, field, j, at);
        if (isLinkKind(field.type)) {
            PendingLink link{Ref<Component>(&component), &field, at, {}};
            if (readLinkElement(build, field, j, at, "", link.elements.emplace_back()))
                build.links.push_back(std::move(link));
            return;
        }
        std::optional<Value> v = readPlainValue(build, field.type, j, at);
        // Tested before it is set, so an out-of-range value is reported and not stored.
        if (v && inRange(build, field, *v, at, "")) field.set(component, *v);
    } catch (const std::exception& e) { build.report(at, std::string("could not be set: ") + e.what()); }
}

} // namespace

// Unknown names are reported first and don't keep the known fields from being read, so one pass
// shows both sorts of problem.
template <class J>
void readFields(SceneBuild& build, Component& component, const J& fields, const Spot& at) {
    const TypeInfo& type = component.type();
    if (!fields.is_object()) {
        Spot here = at;
        // No single field is at fault here, so the component's type name stands alone.
        here.field = type.name;
        build.report(here, "fields expects an object {\"name\": value}, got " + shown(fields));
        return;
    }
    for (auto& [key, value] : fields.items())
        if (!type.field(key)) {
            Spot here{at.pointer + "/" + JsonLineMap::escapeToken(key), at.objectPath, type.name + "." + key, {}};
            build.report(here, "unknown field");
        }
    // The table's order, not the file's: a value that clamps to a range is set after the range.
    for (const FieldInfo& field : type.fields) {
        auto it = fields.find(field.name);
        // A field the file leaves out keeps the value the component already has.
        if (it == fields.end()) continue;
        Spot here{
            at.pointer + "/" + JsonLineMap::escapeToken(field.name), at.objectPath, type.name + "." + field.name, {}};
        readField(build, component, field, *it, here);
    }
}
// Needed for the same reason as the instantiation of readPlainValue() above.
template void readFields<Json>(SceneBuild&, Component&, const Json&, const Spot&);

} // namespace engine::detail
