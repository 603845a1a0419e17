/*
 * Reads REFs character by character from a token, minding which characters were quoted. parseRef
 * takes the base with readBase, then one readStep per '.' until the token is used up; parseMember
 * does the same and splits off the last step as the member. All share one Reader whose position
 * moves only forward. Nothing here looks at the scene, so a REF that parses may still name
 * nothing.
 */
#include "app/script/RefSyntax.h"

#include <cctype>

namespace script {

namespace {

// Walks a token whose quoted flags run parallel to its text. It keeps a reference, so the token
// has to outlive it.
class Reader {
public:
    explicit Reader(const Token& t) : m_t(t) {}
    bool done() const { return m_pos >= m_t.text.size(); }
    /// The next character when it is an unquoted separator candidate, else 0.
    char plain() const { return done() || m_t.quoted[m_pos] ? 0 : m_t.text[m_pos]; }
    // Ignores quoting, unlike plain, because it serves error messages; a blank stands for the end.
    char peek() const { return done() ? ' ' : m_t.text[m_pos]; }
    // Does not check for the end: call it after plain has shown a character.
    void skip() { ++m_pos; }
    /// Everything up to the next unquoted '.' (or '[' when stopAtBracket).
    std::string name(bool stopAtBracket) {
        std::string out;
        while (!done() && plain() != '.' && !(stopAtBracket && plain() == '[')) out += m_t.text[m_pos++];
        return out;
    }
    // May come back empty, which the callers report as a missing name.
    std::string identifier() {
        std::string out;
        while (!done() && !m_t.quoted[m_pos] &&
               (std::isalnum(static_cast<unsigned char>(m_t.text[m_pos])) || m_t.text[m_pos] == '_'))
            out += m_t.text[m_pos++];
        return out;
    }
    std::string digits() {
        std::string out;
        while (!done() && std::isdigit(static_cast<unsigned char>(plain()))) out += m_t.text[m_pos++];
        return out;
    }

private:
    const Token& m_t;
    std::size_t m_pos = 0;
};

// Refuses "/", "/Canvas/" and "/Canvas//Panel". The caller has already seen the leading slash.
bool validPath(const std::string& path) {
    if (path.size() < 2 || path.back() == '/') return false;
    return path.find("//") == std::string::npos;
}

bool readBase(Reader& r, RefSpec& ref, std::string& error) {
    // A quoted first character reads as 0 and so is no marker, which is why fillRef unquotes it
    // for a REF quoted whole.
    const char first = r.plain();
    if (first == '/' || first == '@' || first == '#') {
        ref.base = first == '/' ? RefSpec::Base::Path : first == '@' ? RefSpec::Base::Name : RefSpec::Base::Tag;
        // A path keeps its slash as part of head; '@' and '#' are dropped.
        if (first != '/') r.skip();
        // Stops at '[' as well, which readStep then refuses: a name holding a bracket has to be
        // quoted.
        ref.head = r.name(true);
        if (ref.base == RefSpec::Base::Path ? !validPath(ref.head) : ref.head.empty()) {
            error = first == '/' ? "a path needs names between its slashes, as in /Canvas/Panel"
                                 : std::string("a name is missing after ") + first;
            return false;
        }
        return true;
    }
    ref.base = RefSpec::Base::Type;
    ref.head = r.identifier();
    // The digit test also keeps plain numbers such as 12 from passing as a REF.
    if (ref.head.empty() || std::isdigit(static_cast<unsigned char>(ref.head.front()))) {
        error = "a REF starts with a component type name, /Path, @Name or #tag";
        return false;
    }
    return true;
}

bool readStep(Reader& r, RefSpec& ref, std::string& error) {
    if (r.plain() != '.') {
        error = std::string("unexpected '") + r.peek() + "' in the REF (quote a name that holds it)";
        return false;
    }
    r.skip();
    RefStep step;
    step.field = r.identifier();
    if (step.field.empty()) {
        error = "a field or operation name is missing after '.'";
        return false;
    }
    if (r.plain() == '[') {
        r.skip();
        const std::string n = r.digits();
        // Nine digits at most keeps the value within int, so std::stoi below cannot throw.
        if (n.empty() || n.size() > 9 || r.plain() != ']') {
            error = "an index is written [N] with N a whole number >= 0";
            return false;
        }
        r.skip();
        step.index = std::stoi(n);
    }
    ref.steps.push_back(std::move(step));
    return true;
}

} // namespace

bool parseRef(const Token& token, RefSpec& ref, std::string& error) {
    // Clears whatever an earlier parse left; after a failure ref may be partly filled.
    ref = RefSpec{};
    ref.text = token.text;
    Reader r(token);
    if (!readBase(r, ref, error)) return false;
    while (!r.done())
        if (!readStep(r, ref, error)) return false;
    return true;
}

bool parseMember(const Token& token, RefSpec& ref, std::string& member, int& index, std::string& error) {
    if (!parseRef(token, ref, error)) return false;
    if (ref.steps.empty()) {
        error = "expected REF.name, as in Slider.value or @Panel.Open";
        return false;
    }
    // For @Panel.rows[2].text the member is text, and rows[2] stays as a step to follow.
    member = ref.steps.back().field;
    index = ref.steps.back().index;
    ref.steps.pop_back();
    // The REF part's own text, for messages: everything before the member.
    const auto cut = token.text.rfind("." + member);
    // Cutting at the last ".member" drops an index with it: Slider.rows[2] leaves "Slider".
    ref.text = cut == std::string::npos ? token.text : token.text.substr(0, cut);
    return true;
}

} // namespace script
