/*
 * Fits the words of one line to a form, element by element, and turns them into arguments.
 * matchCommand hands the line to matchElements, which asks fill to judge and convert one word per
 * element and goes through matchCondition, back into matchElements, where a condition stands. They
 * share a Match: pos moves forward over words taken, and limit drops when a comment is found. A
 * Match has to come from startMatch, since a default one has limit 0 and so no words.
 */
#include "app/script/Match.h"

#include <charconv>
#include <cmath>

#include "app/script/RefSyntax.h"
#include "app/script/Values.h"

namespace script {

namespace {

// Compares the whole word, so "<=" is not taken for "<", and a lone "=" gives nullopt.
std::optional<CompareOp> readOp(std::string_view t) {
    static const std::pair<const char*, CompareOp> ops[] = {{"==", CompareOp::Eq}, {"!=", CompareOp::Ne},
                                                            {"<", CompareOp::Lt},  {"<=", CompareOp::Le},
                                                            {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
    for (auto& [text, op] : ops)
        if (t == text) return op;
    return std::nullopt;
}

// Takes a word only when all of it is one finite number: "12px" stops short of the end, and "inf"
// parses but is refused. A quoted "12" is text. arg changes only on success.
bool readNumber(const Token& t, Arg& arg) {
    if (t.fullyQuoted || t.text.empty()) return false;
    // std::from_chars reads a minus sign but not a plus, so a leading plus is stepped over.
    const char* begin = t.text.data() + (t.text.front() == '+' ? 1 : 0);
    const char* end = t.text.data() + t.text.size();
    double v = 0;
    auto [stop, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc{} || stop != end || !std::isfinite(v)) return false;
    arg.number = v;
    arg.isNumber = true;
    // Wholeness goes by spelling and range: 3.0 and 1e3 are numbers but not whole, and 2147483648
    // is too large where 2147483647 still counts.
    arg.isInt = t.text.find_first_of(".eE") == std::string::npos && std::abs(v) < 2147483648.0;
    return true;
}

std::string describe(const Element& e) {
    switch (e.slot) {
    case Slot::Literal: return "'" + e.words.front() + "'";
    case Slot::Choice: {
        std::string s = "one of";
        for (auto& w : e.words) s += " " + w;
        return s;
    }
    case Slot::Bool: return "true or false";
    case Slot::Word: return "a name";
    case Slot::Int: return "a whole number >= 0";
    case Slot::Index: return "a placement index or any";
    case Slot::Number: return "a number";
    case Slot::Seconds: return "a number of seconds >= 0";
    case Slot::String: return "a \"quoted string\"";
    case Slot::Ref: return "a REF";
    case Slot::Member: return "REF.name";
    case Slot::Value: return "a value";
    case Slot::Arg: return "a whole number, a number or a \"string\"";
    case Slot::Op: return "one of == != < <= > >=";
    case Slot::Cond: return "a condition";
    }
    return "?";
}

// Works on a copy of the token because the quote flag of the first character may be cleared. The
// other flags stay, so a dot inside a wholly quoted REF belongs to the name: "@Panel.Open" in
// quotes has no member and fails a Member slot.
std::string fillRef(Slot slot, const Token& t, Arg& arg) {
    Token unmarked = t;
    // A REF quoted whole, such as "/Canvas/Main Panel" or "@Main Camera", keeps its leading marker.
    if (t.fullyQuoted && !unmarked.quoted.empty()) unmarked.quoted.front() = false;
    std::string error;
    const bool ok = slot == Slot::Ref ? parseRef(unmarked, arg.ref, error)
                                      : parseMember(unmarked, arg.ref, arg.member, arg.index, error);
    return ok ? "" : "'" + t.text + "': " + error;
}

std::string fillSeconds(const Token& t, Arg& arg, const std::string& bad) {
    // Zero passes; a negative number gets the same message as a word that is no number.
    if (!readNumber(t, arg) || arg.number < 0) return bad;
    if (arg.number > kLongestWait)
        return "expected at most " + formatNumber(kLongestWait) + " seconds (an hour), got '" + t.text + "'";
    return "";
}

/// Fills arg from one token for every slot but Cond. Empty result: the token fits.
std::string fill(const Element& e, const Token& t, Arg& arg) {
    // Set before the word is judged, so these three hold for every slot; name is the placeholder
    // that handlers look the argument up by.
    arg.name = e.name;
    arg.text = t.text;
    arg.quoted = t.fullyQuoted;
    const std::string bad = "expected " + describe(e) + ", got '" + t.text + "'";
    switch (e.slot) {
    case Slot::Literal: return !t.fullyQuoted && t.text == e.words.front() ? "" : bad;
    case Slot::Choice:
        for (auto& w : e.words)
            if (!t.fullyQuoted && t.text == w) {
                // A choice whose word is also a comparison sets op as well, as an Op slot does.
                if (auto op = readOp(w)) arg.op = *op;
                return "";
            }
        return bad;
    case Slot::Bool:
        if (t.fullyQuoted || (t.text != "true" && t.text != "false")) return bad;
        arg.flag = t.text == "true";
        return "";
    case Slot::Word: return t.text.empty() ? bad : "";
    case Slot::Int: return readNumber(t, arg) && arg.isInt && arg.number >= 0 ? "" : bad;
    case Slot::Index: return (!t.fullyQuoted && t.text == "any") || (readNumber(t, arg) && arg.isInt) ? "" : bad;
    case Slot::Number: return readNumber(t, arg) ? "" : bad;
    case Slot::Seconds: return fillSeconds(t, arg, bad);
    case Slot::String: return t.fullyQuoted ? "" : bad;
    // Takes any word and records each reading that fits. isRef speaks of syntax alone: Slider sets
    // it, but so does true, while 12 does not because a type name cannot start with a digit.
    case Slot::Value: {
        readNumber(t, arg);
        std::string ignored;
        arg.isRef = !t.fullyQuoted && parseRef(t, arg.ref, ignored);
        return "";
    }
    case Slot::Arg: return t.fullyQuoted || readNumber(t, arg) ? "" : bad;
    case Slot::Op:
        if (auto op = readOp(t.text); op && !t.fullyQuoted) {
            arg.op = *op;
            return "";
        }
        return bad;
    case Slot::Ref:
    case Slot::Member: return fillRef(e.slot, t, arg);
    // matchElements sends conditions to matchCondition before it would call fill.
    case Slot::Cond: break;
    }
    return bad;
}

/// A '#' word the element cannot take ends the line's words: a comment starts there.
bool commentStarts(const Element& e, const Tokenized& words, Match& m) {
    // The word is tried on a throwaway Arg. #player is a tag in a Ref slot but a comment in a
    // Number slot; Word and Value slots take it as a word.
    if (m.pos >= m.limit || !words.tokens[m.pos].hash) return false;
    Arg probe;
    if (e.slot != Slot::Cond && fill(e, words.tokens[m.pos], probe).empty()) return false;
    m.limit = m.pos;
    m.comment = true;
    return true;
}

// Returns false so that a caller can fail in one statement. errorPos lets the parser prefer the
// form that got furthest.
bool fails(Match& m, std::string error) {
    m.error = std::move(error);
    m.errorPos = m.pos;
    return false;
}

bool matchElements(const Form& form, const Tokenized& words, std::string_view line, Match& m);

// Fits the condition on a copy, so on failure outer gets the error and its position but keeps pos
// and limit. The first form with the keyword decides; a later one with the same keyword is not
// tried.
bool matchCondition(const Tokenized& words, std::string_view line, Match& outer) {
    const std::string known = " (conditions: " + keywordList(conditionForms()) + ")";
    if (outer.pos >= outer.limit) return fails(outer, "a condition is missing" + known);
    const Token& keyword = words.tokens[outer.pos];
    for (const Form& form : conditionForms()) {
        if (keyword.fullyQuoted || keyword.text != form.keyword) continue;
        Match inner = outer;
        // The condition's arguments start empty, apart from those the command has gathered.
        inner.args = {};
        ++inner.pos;
        if (!matchElements(form, words, line, inner)) {
            outer.errorPos = inner.errorPos;
            outer.error = inner.error + " (condition: " + form.pattern + ")";
            return false;
        }
        Condition c;
        c.form = &form;
        c.args = std::move(inner.args);
        // The text runs from the keyword to the last word taken, without a trailing comment. pos
        // is already past the keyword, so pos - 1 is a valid index even for a condition without
        // arguments.
        const std::size_t from = keyword.begin, to = words.tokens[inner.pos - 1].end;
        c.text = std::string(line.substr(from, to - from));
        outer.cond = std::move(c);
        outer.pos = inner.pos;
        // A comment may have been found inside the condition, and matchCommand needs to know of
        // it.
        outer.limit = inner.limit;
        outer.comment = inner.comment;
        return true;
    }
    return fails(outer, "unknown condition '" + keyword.text + "'" + known);
}

// A group led by a literal is present when that word comes next. Any other group is present when a
// word is left, so a misfit is reported by fill instead of being skipped.
bool groupPresent(const Element& first, const Tokenized& words, const Match& m) {
    if (m.pos >= m.limit) return false;
    return first.slot != Slot::Literal || words.tokens[m.pos].text == first.words.front();
}

bool matchElements(const Form& form, const Tokenized& words, std::string_view line, Match& m) {
    const auto& els = form.elements;
    for (std::size_t i = 0; i < els.size(); ++i) {
        const Element& e = els[i];
        // Has to run before the group test, so that a comment in place of an optional group makes
        // the group absent.
        commentStarts(e, words, m);
        // A group is a run of neighbours with the same number above 0: for groups 0, 1, 1, 2 one
        // opens at index 1 and another at 3. Once a group is open, its remaining elements are
        // required.
        const bool opensGroup = e.group > 0 && (i == 0 || els[i - 1].group != e.group);
        if (opensGroup && !groupPresent(e, words, m)) {
            while (i + 1 < els.size() && els[i + 1].group == e.group) ++i;
            continue;
        }
        if (e.slot == Slot::Cond) {
            if (!matchCondition(words, line, m)) return false;
            continue;
        }
        if (m.pos >= m.limit) return fails(m, "missing " + describe(e));
        Arg arg;
        // pos moves on only after the word fits, so a failure points at the offending word.
        if (std::string problem = fill(e, words.tokens[m.pos], arg); !problem.empty()) return fails(m, problem);
        const Token& t = words.tokens[m.pos++];
        arg.written = std::string(line.substr(t.begin, t.end - t.begin));
        if (e.slot != Slot::Literal) m.args.add(std::move(arg));
    }
    return true;
}

} // namespace

// Looks at the last token alone; with no broken token the result is one past the end.
std::size_t Tokenized::brokenAt() const {
    return !tokens.empty() && tokens.back().broken ? tokens.size() - 1 : tokens.size();
}

Match startMatch(const Tokenized& words, std::size_t pos) {
    Match m;
    m.pos = pos;
    m.limit = words.tokens.size();
    return m;
}

bool matchCommand(const Form& form, const Tokenized& words, std::string_view line, Match& m) {
    if (!matchElements(form, words, line, m)) return false;
    // The elements look for a comment only where they want a word, so one after the last element
    // is found here.
    if (m.pos < m.limit && words.tokens[m.pos].hash) {
        m.limit = m.pos;
        m.comment = true;
    }
    if (m.pos < m.limit) return fails(m, "unexpected '" + words.tokens[m.pos].text + "' at the end of the line");
    // With four words and the last one broken, brokenAt is 3: a comment starting at word 2 or at
    // word 3 itself hides the damage, otherwise the tokenizer's error stands.
    if (!words.complete && !(m.comment && m.limit <= words.brokenAt())) return fails(m, words.error);
    return true;
}

} // namespace script
