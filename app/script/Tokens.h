#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace script {

/// One whitespace-separated word of a script line. Double quotes group characters into a word (with \" and
/// \\ inside), as in `"Main Camera"` or `@"Main Camera".enabled`; `quoted` marks the characters that stood
/// inside quotes, so the REF reader treats a quoted '.' as part of a name.
struct Token {
    std::string text;
    std::vector<bool> quoted;       ///< per character of text
    bool fullyQuoted = false;       ///< the word was one quoted string
    bool hash = false;              ///< the word starts with an unquoted '#': a #tag, a colour, or a comment
    bool broken = false;            ///< a bad quote or escape cut the word short (then it is the last token)
    std::size_t begin = 0, end = 0; ///< columns in the line (0-based, end exclusive)
};

/// Splits a line into tokens. For an unterminated quote or a bad escape it returns false with a message;
/// tokens then holds the words before the bad one, and the bad one itself (marked broken) when it starts with
/// '#', since the parser may find that a comment starts there and nothing after it matters.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error);

} // namespace script
