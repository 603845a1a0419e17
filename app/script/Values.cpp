/*
 * Converts script words to reflected field values and back, and compares the two. valueForField
 * builds a Value of the field's type or throws ScriptError, and compareField reuses it for
 * booleans, strings, vectors and colours, so those are spelled the same way when set and when
 * compared. Numbers are compared as doubles and references by identity after resolving the REF in
 * the world. formatValue gives the text shown for a value, and kTolerance is the one allowance for
 * both single numbers and vector or colour parts.
 */
#include "app/script/Values.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "app/script/Refs.h"
#include "engine/World.h"

namespace script {

namespace {

using engine::FieldType;
using engine::Value;

// Reads comma-separated finite numbers, with or without one matching pair of brackets. Each part
// must be consumed in full and from_chars skips no spaces, so "(1,2,3)" is read while "1, 2", "1x"
// and an empty text give nullopt.
std::optional<std::vector<float>> numberList(std::string text) {
    if (text.size() >= 2 &&
        ((text.front() == '[' && text.back() == ']') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, text.size() - 2);
    std::vector<float> out;
    std::size_t start = 0;
    // The bound includes the end of the text so that an empty last part is seen: "1,2," comes
    // round with start 4 and size 4, and is refused instead of passing as two numbers.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        float v = 0;
        const char* b = text.data() + start;
        const char* e = text.data() + end;
        auto [stop, ec] = std::from_chars(b, e, v);
        if (ec != std::errc{} || stop != e || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        start = end + 1;
    }
    return out;
}

std::optional<engine::Colour> hexColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    // Alpha keeps this 1 when the text has only three pairs of digits.
    float c[4] = {1, 1, 1, 1};
    // i counts digits after the '#', which the offsets below skip. "#ff8000" runs with i at 0, 2
    // and 4 and gives 1, about 0.502 and 0.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned v = 0;
        auto [stop, ec] = std::from_chars(text.data() + 1 + i, text.data() + 3 + i, v, 16);
        // Both digits must be used; from_chars alone would accept "1g" as 1.
        if (ec != std::errc{} || stop != text.data() + 3 + i) return std::nullopt;
        c[i / 2] = static_cast<float>(v) / 255.0f;
    }
    return engine::Colour{c[0], c[1], c[2], c[3]};
}

[[noreturn]] void notFit(const std::string& where, const engine::FieldInfo& f, const Arg& arg) {
    throw ScriptError(where + ": '" + arg.text + "' does not fit the field (" + engine::fieldTypeName(f.type) + ")");
}

// Both bounds are inclusive and optional. A missing one is left blank in the message, so -1
// against a minimum of 0 alone is reported as outside "0..".
void checkRange(const engine::FieldInfo& f, double v, const std::string& where) {
    if ((f.min && v < *f.min) || (f.max && v > *f.max))
        throw ScriptError(where + ": " + formatNumber(v) + " is outside the field's range " +
                          (f.min ? formatNumber(*f.min) : "") + ".." + (f.max ? formatNumber(*f.max) : ""));
}

// Only the bare words mean an empty reference; in quotes they are ordinary text.
bool isNone(const Arg& arg) { return !arg.quoted && (arg.text == "none" || arg.text == "null"); }

// Makes the reference to store in a field. An object field takes the target's object, even when
// the REF named a component; a component field needs a component of a fitting type and throws if
// the target offers none.
Value referenceValue(engine::World& world, const engine::FieldInfo& f, const Arg& arg, const std::string& where) {
    if (isNone(arg))
        return f.type == FieldType::ObjectRef ? Value(engine::Ref<engine::GameObject>())
                                              : Value(engine::Ref<engine::Component>());
    if (!arg.isRef) notFit(where, f, arg);
    const Target t = resolve(world, arg.ref);
    if (f.type == FieldType::ObjectRef) return Value(engine::Ref<engine::GameObject>(t.object));
    const engine::TypeInfo* want = world.types().find(f.refType);
    engine::Component* c = nullptr;
    // Searching the whole lineage lets a component of a derived type fill a field of its base
    // type. If refType is not registered, want is null and only the pick below can supply one.
    if (t.component && want)
        for (auto& type : t.component->type().lineage)
            if (type == want->type) c = t.component;
    // The named component did not fit, or the REF named an object, so the field's own pick chooses
    // from that object.
    if (!c && f.pick) c = f.pick(*t.object);
    if (!c) throw ScriptError(where + ": " + t.describe() + " has no " + f.refType);
    return Value(engine::Ref<engine::Component>(c));
}

// Compares by pointer. A component matches a REF to that same component, or a REF to the object it
// sits on; an object matches when it is the target's object, even if the REF names a component.
bool sameTarget(const Value& actual, engine::World& world, const Arg& expected) {
    const engine::GameObject* object = nullptr;
    const engine::Component* component = nullptr;
    if (actual.is<engine::Ref<engine::GameObject>>()) object = actual.as<engine::Ref<engine::GameObject>>().get();
    if (actual.is<engine::Ref<engine::Component>>()) component = actual.as<engine::Ref<engine::Component>>().get();
    // Answered before resolving, since none names nothing in the scene.
    if (isNone(expected)) return !object && !component;
    // Runs even when the actual reference is empty, so a REF that names nothing stops the script
    // instead of comparing as unequal.
    const Target t = resolve(world, expected.ref);
    if (component) return t.component ? component == t.component : &component->gameObject() == t.object;
    return object && object == t.object;
}

bool sameFloats(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > kTolerance) return false;
    return true;
}

// Whatever is not a Vec3 is read as a Colour, so callers must have checked the type. A colour
// gives four floats, alpha included.
std::vector<float> floatsOf(const Value& v) {
    if (v.is<engine::Vec3>()) {
        const auto& p = v.as<engine::Vec3>();
        return {p.x, p.y, p.z};
    }
    const auto& c = v.as<engine::Colour>();
    return {c.r, c.g, c.b, c.a};
}

// An ordering such as < on these types stops the run; it is not counted as a failed expectation.
void requireEquality(CompareOp op, const engine::FieldInfo& f, const std::string& where) {
    if (op != CompareOp::Eq && op != CompareOp::Ne)
        throw ScriptError(where + " (" + std::string(engine::fieldTypeName(f.type)) + ") compares only with == or !=");
}

} // namespace

// Equality within kTolerance is settled first and the orderings follow from it: two values that
// close are both <= and >=, but neither < nor >. NaN satisfies only Ne.
bool compareNumbers(double actual, CompareOp op, double expected) {
    const bool equal = std::abs(actual - expected) <= kTolerance;
    switch (op) {
    case CompareOp::Eq: return equal;
    case CompareOp::Ne: return !equal;
    case CompareOp::Lt: return actual < expected && !equal;
    case CompareOp::Le: return actual < expected || equal;
    case CompareOp::Gt: return actual > expected && !equal;
    case CompareOp::Ge: return actual > expected || equal;
    }
    return false;
}

const char* opText(CompareOp op) {
    switch (op) {
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
    }
    return "?";
}

std::string formatNumber(double value) {
    // Whole values print without a decimal part. The size test comes first so that the cast fits
    // in a long long, and it also sends infinities and NaN to to_chars.
    if (std::abs(value) < 1e15 && value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    char buffer[32];
    // Narrowing to float gives the shortest text that reads back as that float: a field holding
    // 0.1f prints as 0.1, not with the extra digits it has as a double.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return ec == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}

std::string formatValue(const Value& v) {
    if (v.is<bool>()) return v.as<bool>() ? "true" : "false";
    if (v.is<int>()) return std::to_string(v.as<int>());
    if (v.is<float>()) return formatNumber(v.as<float>());
    if (v.is<std::string>()) return quoteText(v.as<std::string>());
    if (v.is<engine::Vec3>() || v.is<engine::Colour>()) {
        std::string out;
        for (float f : floatsOf(v)) out += (out.empty() ? "" : ",") + formatNumber(f);
        return out;
    }
    if (v.is<engine::Ref<engine::GameObject>>()) {
        auto* o = v.as<engine::Ref<engine::GameObject>>().get();
        return o ? o->path() : "none";
    }
    if (v.is<engine::Ref<engine::Component>>()) {
        auto* c = v.as<engine::Ref<engine::Component>>().get();
        return c ? c->describe() : "none";
    }
    if (v.is<engine::ValueList>()) {
        std::string out;
        // Elements are parted by spaces because vectors and colours contain commas: two vectors
        // print as [1,2,3 4,5,6].
        for (const Value& element : v.as<engine::ValueList>()) out += (out.empty() ? "" : " ") + formatValue(element);
        return "[" + out + "]";
    }
    if (v.is<engine::ActionBinding>()) return "an action";
    return "nothing";
}

// Escapes the same two characters that tokenize accepts after a backslash, so text without line
// breaks reads back unchanged.
std::string quoteText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// With element set, f.type is taken as the type of one list element. The caller picks the element;
// this only builds the value for it.
Value valueForField(engine::World& world, const engine::FieldInfo& f, const Arg& arg, bool element,
                    const std::string& where) {
    if (f.isArray && !element) throw ScriptError(where + " is a list: set one element, as in " + where + "[0]");
    switch (f.type) {
    case FieldType::Bool:
        if (arg.quoted || (arg.text != "true" && arg.text != "false")) notFit(where, f, arg);
        return Value(arg.text == "true");
    case FieldType::Int:
        if (!arg.isNumber || !arg.isInt) notFit(where, f, arg);
        // Checked on the double as parsed, before the cast narrows it.
        checkRange(f, arg.number, where);
        return Value(static_cast<int>(arg.number));
    case FieldType::Float:
        if (!arg.isNumber) notFit(where, f, arg);
        checkRange(f, arg.number, where);
        return Value(static_cast<float>(arg.number));
    case FieldType::String: return Value(arg.text);
    case FieldType::Vector: {
        auto n = numberList(arg.text);
        if (arg.quoted || !n || n->size() != 3) notFit(where, f, arg);
        return Value(engine::Vec3((*n)[0], (*n)[1], (*n)[2]));
    }
    case FieldType::Colour: {
        // Tried before the quoted test, so a hex colour may stand in quotes while a list of
        // numbers may not.
        if (auto hex = hexColour(arg.text)) return Value(*hex);
        auto n = numberList(arg.text);
        if (arg.quoted || !n || (n->size() != 3 && n->size() != 4)) notFit(where, f, arg);
        // Three numbers mean an opaque colour.
        return Value(engine::Colour{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f});
    }
    case FieldType::ObjectRef:
    case FieldType::ComponentRef: return referenceValue(world, f, arg, where);
    case FieldType::Action: break;
    }
    throw ScriptError(where + ": action fields cannot be set from a script");
}

// Picks the comparison by field: a whole list by its length, numbers with any operator, the rest
// only for equality. The outcome carries the actual value as text whether it held or not.
Outcome compareField(engine::World& world, const engine::FieldInfo& f, const Value& actual, bool element, CompareOp op,
                     const Arg& expected, const std::string& where) {
    const std::string got = formatValue(actual);
    if (f.isArray && !element) {
        const auto size = static_cast<double>(actual.as<engine::ValueList>().size());
        if (!expected.isNumber || !expected.isInt)
            throw ScriptError(where + " is a list: compare its length with a whole number");
        return {compareNumbers(size, op, expected.number), std::to_string(static_cast<long long>(size)) + " elements"};
    }
    switch (f.type) {
    case FieldType::Int:
    case FieldType::Float: {
        if (!expected.isNumber) notFit(where, f, expected);
        // Int and float fields share this path, so an int field can be compared with 2.5, which
        // could not be assigned to it, and the field's range is not applied.
        const double a = actual.is<int>() ? actual.as<int>() : actual.as<float>();
        return {compareNumbers(a, op, expected.number), got};
    }
    case FieldType::Action: throw ScriptError(where + ": action fields cannot be compared");
    default: break;
    }
    // Past this point op is Eq or Ne, which the final return relies on when it treats anything but
    // Eq as Ne.
    requireEquality(op, f, where);
    bool equal = false;
    if (f.type == FieldType::ObjectRef || f.type == FieldType::ComponentRef) {
        // sameTarget resolves expected.ref without looking at isRef, so a word that is no REF has
        // to be turned away here.
        if (!isNone(expected) && !expected.isRef) notFit(where, f, expected);
        equal = sameTarget(actual, world, expected);
    } else {
        // Whole lists have returned above, so true is passed to get past the refusal of list
        // fields.
        const Value want = valueForField(world, f, expected, true, where);
        if (f.type == FieldType::Vector || f.type == FieldType::Colour)
            equal = sameFloats(floatsOf(actual), floatsOf(want));
        else if (f.type == FieldType::Bool) equal = actual.as<bool>() == want.as<bool>();
        else equal = actual.as<std::string>() == want.as<std::string>();
    }
    return {op == CompareOp::Eq ? equal : !equal, got};
}

} // namespace script
