/*
 * Parses the one-line text forms of tracks, events, states and transitions. parseTrack and
 * parseEvent eat tokens from the front of a string_view, while parseState and parseTransition find
 * their separators first and cut the text around them. The small helpers mostly just return false,
 * and the four public parsers turn that into a message. Each public parser resets its output
 * first, but a failure can leave it partly filled.
 */
#include "engine/anim/AnimationText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

/// Takes the next whitespace-separated token off `rest`; a token may be "double quoted" to hold spaces.
bool nextToken(std::string_view& rest, std::string& token, std::string& error) {
    rest = trim(rest);
    token.clear();
    // Returns false without touching error, which is how callers tell the end of the text from an
    // unclosed quote. They must therefore clear error beforehand.
    if (rest.empty()) return false;
    if (rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            error = "unclosed quote";
            return false;
        }
        // For "Left Door" in quotes, close is 10: nine characters are taken from index 1, and
        // eleven are dropped from rest. A quote counts only at the start of a token, and there is
        // no escape for a quote inside it.
        token = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        return true;
    }
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) ++end;
    token = rest.substr(0, end);
    rest.remove_prefix(end);
    return true;
}

// from_chars ignores the locale but accepts neither leading spaces nor '+', so both are stripped
// first. Requiring ptr == end refuses trailing text: "1.5s" fails, although out already holds 1.5.
// The isfinite test refuses "inf" and "nan", which from_chars would accept.
bool parseFloat(std::string_view s, float& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

bool parseVec3(std::string_view s, Vec3& out) {
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = s.find(',');
        const bool last = i == 2;
        // A comma must follow the first two numbers and must not follow the third. "1,2" fails at
        // i = 1 for lack of a comma, and "1,2,3,4" fails at i = 2 because one is left over.
        if (last != (comma == std::string_view::npos)) return false;
        if (!parseFloat(s.substr(0, comma), out[i])) return false;
        if (!last) s.remove_prefix(comma + 1);
    }
    return true;
}

bool parseFlag(std::string_view s, bool& out) {
    if (s == "true" || s == "1") out = true;
    else if (s == "false" || s == "0") out = false;
    else return false;
    return true;
}

bool parseProperty(std::string_view s, TrackProperty& out) {
    if (s == "position") out = TrackProperty::Position;
    else if (s == "rotation") out = TrackProperty::Rotation;
    else if (s == "active") out = TrackProperty::Active;
    else return false;
    return true;
}

// Fills only the vector that belongs to the track's property; the other two stay empty. The caller
// checks time order after the key is added, so a rejected track may already contain the offending
// key.
bool addKey(AnimationTrack& track, float time, std::string_view value) {
    if (track.property == TrackProperty::Active) {
        bool flag = false;
        if (!parseFlag(value, flag)) return false;
        track.flags.push_back({time, flag});
        return true;
    }
    Vec3 v{0};
    if (!parseVec3(value, v)) return false;
    if (track.property == TrackProperty::Position) track.positions.push_back({time, v});
    else track.rotations.push_back({time, quatFromEulerDegrees(v)});
    return true;
}

const char* valueForm(TrackProperty p) { return p == TrackProperty::Active ? "TIME:true or TIME:false" : "TIME:x,y,z"; }

// Trims the ends, then refuses inner whitespace, parentheses and quotes. "*" passes, so callers
// that give it a meaning must check for it themselves.
bool parseName(std::string_view s, std::string& out) {
    s = trim(s);
    if (s.empty()) return false;
    for (char c : s)
        if (isSpace(c) || c == '(' || c == ')' || c == '"') return false;
    out = s;
    return true;
}

bool parseArg(std::string_view s, ActionArg& out) {
    s = trim(s);
    int i = 0;
    float f = 0;
    // The order of the tests decides the type: quoted "3" stays text, 3 becomes an int, and 2.5
    // fails parseInt at the dot and becomes a float. An integer too large for int, or one written
    // +3, also ends up as a float. The size test stops a lone quote from counting as both ends.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') out = std::string(s.substr(1, s.size() - 2));
    else if (parseInt(s, i)) out = i;
    else if (parseFloat(s, f)) out = f;
    else return false;
    return true;
}

} // namespace

bool parseTrack(std::string_view text, AnimationTrack& out, std::string& error) {
    out = AnimationTrack{};
    error.clear();
    std::string target, property, key;
    if (!nextToken(text, target, error) || !nextToken(text, property, error)) {
        // A message already present, such as the one for an unclosed quote, is more precise and is
        // kept.
        if (error.empty()) error = "expected TARGET PROPERTY TIME:VALUE ...";
        return false;
    }
    out.path = target == "." ? "" : target;
    if (!parseProperty(property, out.property)) {
        error = "unknown property '" + property + "' (position, rotation or active)";
        return false;
    }
    // Negative times are refused before the order test, so -1 lets a first key at 0 pass.
    float previous = -1;
    int count = 0;
    while (nextToken(text, key, error)) {
        const std::size_t colon = key.find(':');
        float time = 0;
        if (colon == std::string::npos || !parseFloat(std::string_view(key).substr(0, colon), time) || time < 0 ||
            !addKey(out, time, std::string_view(key).substr(colon + 1))) {
            error = "key '" + key + "': expected " + valueForm(out.property) + " with TIME >= 0";
            return false;
        }
        // Equal times are refused too, because sampling divides by the gap between neighbouring
        // keys.
        if (time <= previous) {
            error = "key '" + key + "': times must ascend";
            return false;
        }
        previous = time;
        ++count;
    }
    // The loop ends both at the end of the text and on an unclosed quote; only the quote sets
    // error.
    if (!error.empty()) return false;
    if (count == 0) error = "no keys";
    return count > 0;
}

bool parseEvent(std::string_view text, AnimationEvent& out, std::string& error) {
    out = AnimationEvent{};
    error.clear();
    std::string time;
    if (!nextToken(text, time, error) || !parseFloat(time, out.time) || out.time < 0) {
        error = "expected TIME OP or TIME OP(ARG) with TIME >= 0";
        return false;
    }
    std::string_view call = trim(text);
    const std::size_t open = call.find('(');
    if (open != std::string_view::npos) {
        // For OnHit(3), open is 5 and size is 8, so one character is taken from index 6. Testing
        // for ')' first guarantees that the length cannot wrap below zero for text like "OnHit(".
        // Empty parentheses fail in parseArg, so an operation without an argument is written
        // without them.
        if (call.back() != ')' || !parseArg(call.substr(open + 1, call.size() - open - 2), out.arg)) {
            error = "argument of '" + std::string(call) + "' must be a number or \"quoted text\"";
            return false;
        }
        call = call.substr(0, open);
    }
    if (!parseName(call, out.op)) {
        error = "expected an operation name after the time";
        return false;
    }
    return true;
}

bool parseState(std::string_view text, StateSpec& out, std::string& error) {
    out = StateSpec{};
    error.clear();
    const std::size_t colon = text.find(':');
    const bool named = parseName(text.substr(0, colon), out.name);
    // The npos test must come first: npos + 1 wraps to 0, and the state's own name would be read
    // as its clip. "Idle:" is accepted and means the same as "Idle".
    const bool clipOk = colon == std::string_view::npos || trim(text.substr(colon + 1)).empty() ||
                        parseName(text.substr(colon + 1), out.clip);
    if (!named || !clipOk) {
        error = "expected STATE or STATE:CLIP (names without spaces)";
        return false;
    }
    return true;
}

bool parseTransition(std::string_view text, TransitionSpec& out, std::string& error) {
    out = TransitionSpec{};
    // Set up front so that every early return below carries it; success clears it at the end.
    error = "expected FROM->TO when PARAMETER=true|false";
    const std::size_t arrow = text.find("->");
    const std::size_t when = text.find(" when ");
    if (arrow == std::string_view::npos || when == std::string_view::npos || when < arrow) return false;
    const std::string_view condition = text.substr(when + 6);
    const std::size_t equals = condition.find('=');
    if (equals == std::string_view::npos) return false;
    // In "Idle->Open when open=true", arrow is 4 and when is 10, so the target is the 10 - 4 - 2 =
    // 4 characters from index 6. The condition starts at 16, past the six characters of " when ".
    if (!parseName(text.substr(0, arrow), out.from) || !parseName(text.substr(arrow + 2, when - arrow - 2), out.to) ||
        !parseName(condition.substr(0, equals), out.parameter) ||
        !parseFlag(trim(condition.substr(equals + 1)), out.value))
        return false;
    if (out.to == "*") {
        error = "a transition goes to one state, not \"*\"";
        return false;
    }
    error.clear();
    return true;
}

} // namespace engine
