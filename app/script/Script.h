#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A parsed automation script: what the parser makes of the text and what the runner executes.
/// The language itself (every command and condition form, with its handler and help) is the table in
/// app/script/FormTable.cpp.
namespace script {

struct Form;

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

/// One `.field` or `.field[i]` after the start of a REF.
struct RefStep {
    std::string field;
    int index = -1; ///< element of an array field; -1 for a plain field
};

/// A reference to a scene object or component, as written in a script.
struct RefSpec {
    enum class Base {
        Type, ///< ClassName: the first instance of that component type whose object is active (else the first)
        Path, ///< /Path/To/Object
        Name, ///< @Name: the first active object with that name (else the first with it)
        Tag,  ///< #tag: the first active object with that tag (else the first with it)
    };
    Base base = Base::Type;
    std::string head;           ///< the type name, path, name or tag
    std::vector<RefStep> steps; ///< references followed from there, in order
    std::string text;           ///< as written, for messages
};

/// One argument of a command or condition. Which members mean something depends on the slot it filled.
struct Arg {
    std::string name;             ///< the placeholder it filled, as the form writes it: "REF2", "X", "down|up"
    std::string text;             ///< as written, quotes removed
    std::string written;          ///< exactly as written, quotes included
    bool quoted = false;          ///< the whole token was a "string"
    double number = 0;            ///< INT, NUMBER, SECONDS, ARG
    bool isNumber = false;        ///< the word reads as a number
    bool isInt = false;           ///< ... written as a whole number
    bool flag = false;            ///< BOOL
    CompareOp op = CompareOp::Eq; ///< OP, and alternatives such as ==|!=
    RefSpec ref;                  ///< REF, the REF part of MEMBER, and a VALUE that reads as a REF
    bool isRef = false;           ///< VALUE: ref holds the word read as a REF
    std::string member;           ///< MEMBER: the field or operation after the last '.'
    int index = -1;               ///< MEMBER: element index, -1 for none
};

/// The arguments of one command or condition, found by the names their form gives them.
class Args {
public:
    /// The argument filling that placeholder. Throws std::logic_error when the form has none of that name
    /// (a handler asking for what its pattern does not say) or an optional part was left out (check has()).
    const Arg& operator[](std::string_view name) const;
    /// Whether the placeholder was filled: false for an optional part left out.
    bool has(std::string_view name) const;
    void add(Arg arg) { m_list.push_back(std::move(arg)); }

private:
    std::vector<Arg> m_list;
};

struct Condition {
    const Form* form = nullptr;
    Args args;
    std::string text; ///< the condition as written, for messages
};

struct Command {
    const Form* form = nullptr;
    int line = 0;
    Args args;
    std::optional<Condition> cond; ///< expect, wait-until
};

struct Script {
    std::string file;      ///< as named in messages: the path given, or "<stdin>"
    std::string directory; ///< where relative file names in the script (push) are found
    std::vector<Command> commands;
};

} // namespace script
