// Bound calls as scene files write them: "/Object/Path:ComponentType.Operation", optionally followed by
// an argument "(3)", "(2.5)" or "(\"text\")".
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/reflect/Actions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine::detail {

namespace {

const char* kShape =
    "expected \"/Object/Path:Component.Operation\", optionally with an argument (3), (2.5) or (\"text\")";

// The cast is needed because a plain char may be negative, as bytes of UTF-8 text often are, and
// the cctype functions are undefined for such values.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Length of an identifier at the start of s (0 when there is none).
std::size_t identLength(std::string_view s) {
    if (s.empty() || !isIdentStart(s[0])) return 0;
    std::size_t n = 1;
    while (n < s.size() && isIdentChar(s[n])) ++n;
    return n;
}

// Whether s (what follows a ':') is "Type.Op" or "Type.Op(...)"; fills the parts when it is.
bool splitCall(std::string_view s, ActionText& out, std::string_view& argInside) {
    // For "Door.Open(3)" typeLen is 4, afterDot is "Open(3)", opLen is 4, the tail is "(3)" and
    // argInside becomes "3".
    const std::size_t typeLen = identLength(s);
    if (typeLen == 0 || typeLen >= s.size() || s[typeLen] != '.') return false;
    const std::string_view afterDot = s.substr(typeLen + 1);
    const std::size_t opLen = identLength(afterDot);
    if (opLen == 0) return false;
    const std::string_view tail = afterDot.substr(opLen);
    // The tail must be empty or run from '(' to a ')' that ends the text, so a trailing space
    // after the call is refused. What lies between is left to parseArgument.
    if (!tail.empty() && (tail.front() != '(' || tail.back() != ')' || tail.size() < 2)) return false;
    // Nothing is written until the whole shape has matched, so a failed try at one ':' leaves out
    // as it was.
    out.typeName = std::string(s.substr(0, typeLen));
    out.op = std::string(afterDot.substr(0, opLen));
    // A view into the caller's text, valid only while that text lives. "Open()" and "Open" both
    // give an empty argument.
    argInside = tail.empty() ? std::string_view() : tail.substr(1, tail.size() - 2);
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Tries a quoted string, then an int, then a float: 3 becomes an int, 2.5 and 3.0 become floats.
// Empty text succeeds and leaves arg as the caller set it.
bool parseArgument(std::string_view text, ActionArg& arg) {
    if (text.empty()) return true;
    if (text.front() == '"') {
        if (text.size() < 2 || text.back() != '"') return false;
        std::string s;
        for (std::size_t p = 1; p + 1 < text.size(); ++p) {
            // A backslash gives way to the character after it, taken literally: \" yields a quote
            // and \n the letter n. A backslash right before the closing quote stays in the string.
            if (text[p] == '\\' && p + 2 < text.size()) ++p;
            else if (text[p] == '"') return false; // an unescaped quote inside
            s += text[p];
        }
        arg = std::move(s);
        return true;
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    int i = 0;
    if (auto [end, ec] = std::from_chars(first, last, i); ec == std::errc() && end == last) {
        arg = i;
        return true;
    }
    // Also reached by whole numbers too big for an int: 3000000000 becomes a float. The finite
    // test refuses inf, nan and values beyond a float's range, such as 1e39.
    double d = 0;
    if (auto [end, ec] = std::from_chars(first, last, d);
        ec == std::errc() && end == last && std::isfinite(static_cast<float>(d))) {
        arg = static_cast<float>(d);
        return true;
    }
    return false;
}

} // namespace

bool parseActionText(std::string_view text, ActionText& out, std::string& error) {
    // The leftmost ':' that is followed by a call: object names may hold '(' and string arguments ':'.
    std::string_view argInside;
    // In "/A:B/C:Door.Open" the first ':' is followed by "B/C...", which has no '.' after its
    // identifier, so the search goes on to the second and the path is "/A:B/C".
    std::size_t colon = text.find(':');
    while (colon != std::string_view::npos && !splitCall(text.substr(colon + 1), out, argInside))
        colon = text.find(':', colon + 1);
    // The path is tested after the split, so out may already hold a type and operation on failure;
    // use it only when the result is true.
    if (colon == std::string_view::npos || colon == 0 || text.front() != '/') {
        error = "not an action: " + std::string(kShape);
        return false;
    }
    out.objectPath = std::string(text.substr(0, colon));
    out.argText = std::string(trim(argInside));
    // Cleared first because an empty argument writes nothing, and a reused out would otherwise
    // keep its old value.
    out.arg = std::monostate{};
    if (!parseArgument(out.argText, out.arg)) {
        error = "bad argument (" + out.argText + "): expected an int, a number or a \"string\"";
        return false;
    }
    return true;
}

namespace {
const char* argKindName(ArgType t) {
    switch (t) {
    case ArgType::None: return "no argument";
    case ArgType::Int: return "an int argument";
    case ArgType::Float: return "a number argument";
    case ArgType::String: return "a string argument";
    }
    return "?";
}
} // namespace

// Resolves the type, then its operation, then the argument's fit. The object path is copied
// without being looked up. element.arg is handed to fitArgument before the other parts are filled,
// so use element only when the result is true.
bool checkActionText(const TypeRegistry& types, const ActionText& action, PendingElement& element, std::string& error) {
    const TypeInfo* type = types.find(action.typeName);
    if (!type) {
        error = "unknown component type " + action.typeName + " in action";
        return false;
    }
    const OperationInfo* op = type->operation(action.op);
    if (!op) {
        error = action.typeName + " has no operation " + action.op;
        return false;
    }
    if (!fitArgument(op->arg, action.arg, element.arg)) {
        error = action.typeName + "." + action.op + " takes " + argKindName(op->arg);
        if (!action.argText.empty()) error += ", got (" + action.argText + ")";
        return false;
    }
    element.path = action.objectPath;
    element.actionType = type;
    element.op = action.op;
    return true;
}

} // namespace engine::detail
