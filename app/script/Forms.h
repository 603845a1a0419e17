#pragma once
#include <string>
#include <vector>

#include "app/script/Script.h"

namespace script {

/// What one place in a form accepts.
enum class Slot {
    Literal, ///< exactly this word ("to", "timeout")
    Choice,  ///< one of several words ("int|float"); recorded as an argument
    Bool,    ///< true|false
    Word,    ///< any word, quoted or not (scene and control names, keys, file names)
    Int,     ///< a whole number >= 0
    Index,   ///< a whole number (placement -1 included) or "any"
    Number,  ///< a finite number
    Seconds, ///< a finite number >= 0 (s)
    String,  ///< a "quoted string"
    Ref,     ///< a REF
    Member,  ///< REF.field or REF.Operation (with [i] on a field)
    Value,   ///< any word; its meaning comes from the field it is set into or compared with
    Arg,     ///< an operation argument: a whole number, a number or a "string"
    Op,      ///< == != < <= > >=
    Cond,    ///< a condition (its own form follows)
};

struct Element {
    Slot slot = Slot::Literal;
    std::vector<std::string> words; ///< Literal and Choice
    int group = 0;                  ///< > 0: inside the optional group with this number
};

/// One form of a command or condition, compiled from its pattern as the language reference writes it.
struct Form {
    int kind = 0;        ///< a CmdKind or a CondKind
    std::string pattern; ///< e.g. "wait-until COND [timeout S]"; the first word is the keyword
    std::string keyword;
    std::vector<Element> elements; ///< after the keyword
};

/// Every command form, in the order the reference lists them.
const std::vector<Form>& commandForms();
/// Every condition form (what follows `expect` and `wait-until`).
const std::vector<Form>& conditionForms();

/// The keywords of a table, comma-separated, for messages.
std::string keywordList(const std::vector<Form>& forms);

} // namespace script
