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
    std::size_t begin = 0, end = 0; ///< columns in the line (0-based, end exclusive)
};

/// Splits a line into tokens. Returns false with a message for an unterminated quote or a bad escape.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error);

} // namespace script
