/*
 * Splits a line into words in one left-to-right pass over a shared index, which readQuoted moves
 * past each quoted run. Quoted and plain runs that touch join into one word. Text and its quoted
 * flags grow together, one flag per character stored.
 */
#include "app/script/Tokens.h"

namespace script {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// Reads a quoted run starting at line[i] == '"' into token; leaves i after the closing quote.
bool readQuoted(std::string_view line, std::size_t& i, Token& token, std::string& error) {
    const std::size_t open = i++;
    while (i < line.size() && line[i] != '"') {
        char c = line[i];
        if (c == '\\') {
            // The bound is tested first, so a backslash ending the line is reported without
            // reading past it. Columns in messages count from 1, hence i + 1.
            if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                error = "column " + std::to_string(i + 1) + ": only \\\" and \\\\ may follow a backslash";
                return false;
            }
            // Steps over the backslash so that only the escaped character is stored.
            c = line[++i];
        }
        token.text += c;
        token.quoted.push_back(true);
        ++i;
    }
    if (i >= line.size()) {
        error = "column " + std::to_string(open + 1) + ": the quote is not closed";
        return false;
    }
    ++i;
    return true;
}
} // namespace

bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        Token token;
        token.begin = i;
        int quotedRuns = 0;
        bool plainChars = false;
        // Looks at the raw first character, so a '#' just inside a quote does not count.
        token.hash = line[i] == '#';
        while (i < line.size() && !isSpace(line[i])) {
            if (line[i] == '"') {
                if (!readQuoted(line, i, token, error)) {
                    token.broken = true;
                    if (token.hash) tokens.push_back(std::move(token));
                    return false;
                }
                ++quotedRuns;
            } else {
                token.text += line[i++];
                token.quoted.push_back(false);
                plainChars = true;
            }
        }
        token.end = i;
        // "a b" qualifies; @"a" and "a""b" do not.
        token.fullyQuoted = quotedRuns == 1 && !plainChars;
        tokens.push_back(std::move(token));
    }
    return true;
}

} // namespace script
