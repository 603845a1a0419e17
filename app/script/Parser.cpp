#include "app/script/Parser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "app/script/Forms.h"
#include "app/script/RefSyntax.h"
#include "app/script/Tokens.h"

namespace script {

namespace {

struct Match {
    std::vector<Arg> args;
    std::optional<Condition> cond;
    std::size_t pos = 0;
    std::string error;
    std::size_t errorPos = 0;
};

std::optional<CompareOp> readOp(std::string_view t) {
    static const std::pair<const char*, CompareOp> ops[] = {{"==", CompareOp::Eq}, {"!=", CompareOp::Ne},
                                                            {"<", CompareOp::Lt},  {"<=", CompareOp::Le},
                                                            {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
    for (auto& [text, op] : ops)
        if (t == text) return op;
    return std::nullopt;
}

bool readNumber(const Token& t, Arg& arg) {
    if (t.fullyQuoted || t.text.empty()) return false;
    const char* begin = t.text.data() + (t.text.front() == '+' ? 1 : 0);
    const char* end = t.text.data() + t.text.size();
    double v = 0;
    auto [stop, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc{} || stop != end || !std::isfinite(v)) return false;
    arg.number = v;
    arg.isNumber = true;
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

std::string fillRef(Slot slot, const Token& t, Arg& arg) {
    Token unmarked = t;
    // A REF quoted whole, such as "/Canvas/Main Panel" or "@Main Camera", keeps its leading marker.
    if (t.fullyQuoted && !unmarked.quoted.empty()) unmarked.quoted.front() = false;
    std::string error;
    const bool ok = slot == Slot::Ref ? parseRef(unmarked, arg.ref, error)
                                      : parseMember(unmarked, arg.ref, arg.member, arg.index, error);
    return ok ? "" : "'" + t.text + "': " + error;
}

/// Fills arg from one token for every slot but Cond. Empty result: the token fits.
std::string fill(const Element& e, const Token& t, Arg& arg) {
    arg.text = t.text;
    arg.quoted = t.fullyQuoted;
    const std::string bad = "expected " + describe(e) + ", got '" + t.text + "'";
    switch (e.slot) {
    case Slot::Literal: return !t.fullyQuoted && t.text == e.words.front() ? "" : bad;
    case Slot::Choice:
        for (auto& w : e.words)
            if (!t.fullyQuoted && t.text == w) {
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
    case Slot::Seconds: return readNumber(t, arg) && arg.number >= 0 ? "" : bad;
    case Slot::String: return t.fullyQuoted ? "" : bad;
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
    case Slot::Cond: break;
    }
    return bad;
}

bool matchElements(const Form& form, const std::vector<Token>& tokens, std::string_view line, bool toEnd, Match& m);

bool matchCondition(const std::vector<Token>& tokens, std::string_view line, Match& outer) {
    if (outer.pos >= tokens.size()) {
        outer.error = "a condition is missing (conditions: " + keywordList(conditionForms()) + ")";
        outer.errorPos = outer.pos;
        return false;
    }
    const Token& keyword = tokens[outer.pos];
    for (const Form& form : conditionForms()) {
        if (keyword.fullyQuoted || keyword.text != form.keyword) continue;
        Match inner;
        inner.pos = outer.pos + 1;
        if (!matchElements(form, tokens, line, false, inner)) {
            outer.error = inner.error + " (condition: " + form.pattern + ")";
            outer.errorPos = inner.errorPos;
            return false;
        }
        Condition c;
        c.kind = static_cast<CondKind>(form.kind);
        c.args = std::move(inner.args);
        const std::size_t from = keyword.begin, to = tokens[inner.pos - 1].end;
        c.text = std::string(line.substr(from, to - from));
        outer.cond = std::move(c);
        outer.pos = inner.pos;
        return true;
    }
    outer.error = "unknown condition '" + keyword.text + "' (conditions: " + keywordList(conditionForms()) + ")";
    outer.errorPos = outer.pos;
    return false;
}

bool groupPresent(const Element& first, const std::vector<Token>& tokens, std::size_t pos) {
    if (pos >= tokens.size()) return false;
    return first.slot != Slot::Literal || tokens[pos].text == first.words.front();
}

bool matchElements(const Form& form, const std::vector<Token>& tokens, std::string_view line, bool toEnd, Match& m) {
    const auto& els = form.elements;
    for (std::size_t i = 0; i < els.size(); ++i) {
        const Element& e = els[i];
        const bool opensGroup = e.group > 0 && (i == 0 || els[i - 1].group != e.group);
        if (opensGroup && !groupPresent(e, tokens, m.pos)) {
            while (i + 1 < els.size() && els[i + 1].group == e.group) ++i;
            continue;
        }
        if (e.slot == Slot::Cond) {
            if (!matchCondition(tokens, line, m)) return false;
            continue;
        }
        if (m.pos >= tokens.size()) {
            m.error = "missing " + describe(e);
            m.errorPos = m.pos;
            return false;
        }
        Arg arg;
        if (std::string problem = fill(e, tokens[m.pos], arg); !problem.empty()) {
            m.error = problem;
            m.errorPos = m.pos;
            return false;
        }
        ++m.pos;
        if (e.slot != Slot::Literal) m.args.push_back(std::move(arg));
    }
    if (toEnd && m.pos < tokens.size()) {
        m.error = "unexpected '" + tokens[m.pos].text + "' at the end of the line";
        m.errorPos = m.pos;
        return false;
    }
    return true;
}

/// Fits one non-blank, non-comment line to the command forms of its keyword.
bool parseLine(std::string_view line, const std::vector<Token>& tokens, Command& command, std::string& error) {
    const Token& keyword = tokens.front();
    std::vector<const Form*> candidates;
    for (const Form& form : commandForms())
        if (!keyword.fullyQuoted && form.keyword == keyword.text) candidates.push_back(&form);
    if (candidates.empty()) {
        error = "unknown command '" + keyword.text + "' (commands: " + keywordList(commandForms()) + ")";
        return false;
    }
    Match best;
    std::string usage;
    for (const Form* form : candidates) {
        Match m;
        m.pos = 1;
        if (matchElements(*form, tokens, line, true, m)) {
            command.kind = static_cast<CmdKind>(form->kind);
            command.args = std::move(m.args);
            command.cond = std::move(m.cond);
            return true;
        }
        if (best.error.empty() || m.errorPos > best.errorPos) best = std::move(m);
        usage += (usage.empty() ? "" : " | ") + form->pattern;
    }
    error = best.error + " (usage: " + usage + ")";
    return false;
}

} // namespace

void parseScript(std::string_view text, Script& script, std::vector<ParseError>& errors) {
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++number;
        start = end + 1;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::vector<Token> tokens;
        std::string error;
        Command command;
        command.line = number;
        if (!tokenize(line, tokens, error) || !parseLine(line, tokens, command, error)) {
            errors.push_back({number, error});
            continue;
        }
        script.commands.push_back(std::move(command));
    }
}

bool loadScript(const std::string& path, Script& script, std::vector<ParseError>& errors) {
    std::string text;
    if (path == "-") {
        script.file = "<stdin>";
        script.directory = ".";
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        script.file = path;
        const auto slash = path.rfind('/');
        script.directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            errors.push_back({0, "cannot read the script"});
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    parseScript(text, script, errors);
    return errors.empty();
}

} // namespace script
