#pragma once
#include <string>
#include <vector>

#include "app/script/Script.h"

namespace engine {
class Controls;
}

namespace script {

class Session;
struct Outcome;

/// What one place in a form accepts.
enum class Slot {
    Literal, ///< exactly this word ("to", "timeout")
    Choice,  ///< one of several words ("int|float"); recorded as an argument
    Bool,    ///< true|false
    Word,    ///< any word, quoted or not (scene and control names, keys, file names)
    Int,     ///< a whole number >= 0
    Index,   ///< a whole number (placement -1 included) or "any"
    Number,  ///< a finite number
    Seconds, ///< a finite number from 0 to kLongestWait (s)
    String,  ///< a "quoted string"
    Ref,     ///< a REF
    Member,  ///< REF.field or REF.Operation (with [i] on a field)
    Value,   ///< any word; its meaning comes from the field it is set into or compared with
    Arg,     ///< an operation argument: a whole number, a number or a "string"
    Op,      ///< == != < <= > >=
    Cond,    ///< a condition (its own form follows)
};

/// The longest `wait S` or timeout a script may ask for (s): past it a script would run for ever in effect.
constexpr double kLongestWait = 3600;
/// The most frames one `frames N` may run.
constexpr long long kMostFrames = 1000000;

/// What the parser knows beyond the text: the controls the game declares (null: `input` names go unchecked
/// until the run).
struct ParseContext {
    const engine::Controls* controls = nullptr;
};

/// Runs a command. Throws ScriptError to stop the run (app/script/Refs.h).
using RunCommand = void (*)(const Command&, Session&);
/// Checks a condition now: whether it holds, and the actual value to show after "got".
using EvaluateCondition = Outcome (*)(const Args&, Session&);
/// A command's own check once its words fit the form (a bound, a declared name): empty when good, else the
/// message. Runs as the script is parsed, so a bad line is reported before anything runs.
using CheckCommand = std::string (*)(const Command&, const ParseContext&);

/// Where a form is listed, and which kind of handler it has.
enum class Section { Command, Window, Condition };

/// What a form does: a command's handler or a condition's.
struct Handler {
    Handler(RunCommand r) : run(r) {}
    Handler(EvaluateCondition e) : evaluate(e) {}
    RunCommand run = nullptr;
    EvaluateCondition evaluate = nullptr;
};

/// One row of the language's table: the form as the reference writes it, what runs it, its line of help.
struct FormRow {
    Section section;
    const char* pattern; ///< e.g. "wait-until COND [timeout S]"; the first word is the keyword
    Handler handler;
    const char* help;
    CheckCommand check = nullptr;
};

/// A placeholder of the patterns ("REF", "S") with the slot it stands for and its line of help.
struct WordRow {
    const char* names; ///< one or more placeholders, space-separated, sharing the slot and the help
    Slot slot;
    const char* help;
    const char* choices = nullptr; ///< a Choice's words, "a|b|c", listed after the help
};

/// The language: every form in the order the help lists them, the placeholders and the closing notes
/// (app/script/FormTable.cpp).
const std::vector<FormRow>& formRows();
const std::vector<WordRow>& wordRows();
const char* notesText();

struct Element {
    Slot slot = Slot::Literal;
    std::string name;               ///< the placeholder as written (quotes removed): the argument's name
    std::vector<std::string> words; ///< Literal and Choice
    int group = 0;                  ///< > 0: inside the optional group with this number
};

/// One form of a command or condition, compiled from its row.
struct Form {
    Section section = Section::Command;
    std::string pattern;
    std::string keyword;
    std::vector<Element> elements; ///< after the keyword
    std::string help;
    RunCommand run = nullptr;
    EvaluateCondition evaluate = nullptr;
    CheckCommand check = nullptr;
};

/// Every command form (window commands included), in the order of the table.
const std::vector<Form>& commandForms();
/// Every condition form (what follows `expect` and `wait-until`).
const std::vector<Form>& conditionForms();

/// The keywords of a table, comma-separated, for messages.
std::string keywordList(const std::vector<Form>& forms);

/// The whole language as `stuntfall --help-script` prints it and README.md shows it: every form with its
/// help, the placeholders, the declared controls and the notes.
std::string helpText(const engine::Controls& declared);

} // namespace script
