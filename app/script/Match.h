#pragma once
// Fitting one line's words to a form: each placeholder's slot, optional groups, the condition inside a
// command, and where a trailing comment starts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Forms.h"
#include "app/script/Tokens.h"

namespace script {

/// A line's words as the tokenizer left them.
struct Tokenized {
    std::vector<Token> tokens;
    bool complete = true; ///< false: a bad quote or escape cut the line short (error says where)
    std::string error;
    /// The first word that cannot be trusted: the broken one, or the end of the line.
    std::size_t brokenAt() const;
};

/// How far a form fits the words.
struct Match {
    Args args;
    std::optional<Condition> cond;
    std::size_t pos = 0;   ///< the next word to fit
    std::size_t limit = 0; ///< the words end here: at the end of the line or where a comment starts
    bool comment = false;  ///< a comment starts at limit
    std::string error;     ///< why it does not fit
    std::size_t errorPos = 0;
};

/// A match that starts at word `pos` of the line.
Match startMatch(const Tokenized& words, std::size_t pos);

/// Fits a command form to the words from m.pos to the end of the line. A word that starts with an unquoted
/// '#' where the form has no place for it starts a comment: the line ends there. A line the tokenizer cut
/// short fits only when a comment starts before the broken word.
bool matchCommand(const Form& form, const Tokenized& words, std::string_view line, Match& m);

} // namespace script
