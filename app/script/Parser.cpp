/*
 * Turns script text into commands, or into a list of errors with their line numbers. loadScript
 * fetches the text from a file or stdin and notes where it came from; parseScript cuts it into
 * lines and tokenizes them; parseLine picks the form that fits. A bad line is recorded and parsing
 * goes on, so one run reports them all.
 */
#include "app/script/Parser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/script/Match.h"
#include "app/script/Tokens.h"

namespace script {

namespace {

/// Fits one non-blank, non-comment line to the command forms of its keyword, then runs the form's check.
bool parseLine(std::string_view line, const Tokenized& words, const ParseContext& context, Command& command,
               std::string& error) {
    // The caller makes sure there is at least one word.
    const Token& keyword = words.tokens.front();
    std::vector<const Form*> candidates;
    for (const Form& form : commandForms())
        if (!keyword.fullyQuoted && form.keyword == keyword.text) candidates.push_back(&form);
    if (candidates.empty()) {
        // A broken quote may have spoiled the keyword itself, so the tokenizer's error goes before
        // "unknown command".
        error = words.error.empty()
                    ? "unknown command '" + keyword.text + "' (commands: " + keywordList(commandForms()) + ")"
                    : words.error;
        return false;
    }
    Match best;
    std::string usage;
    for (const Form* form : candidates) {
        // Word 0 is the keyword, so fitting starts at 1, afresh for each form.
        Match m = startMatch(words, 1);
        if (matchCommand(*form, words, line, m)) {
            command.form = form;
            command.args = std::move(m.args);
            command.cond = std::move(m.cond);
            // The first form that fits is final: when its check objects, later forms are not
            // tried. form, args and cond are filled in beforehand because the check reads the
            // command.
            error = form->check ? form->check(command, context) : "";
            return error.empty();
        }
        // Keeps the error of the form that got furthest: of failures at words 2 and 4 the second
        // is reported. On a tie the earlier form stays.
        if (best.error.empty() || m.errorPos > best.errorPos) best = std::move(m);
        usage += (usage.empty() ? "" : " | ") + form->pattern;
    }
    // A bad quote that no comment hides says more than what the words before it lacked.
    error = words.error.empty() ? best.error + " (usage: " + usage + ")" : words.error;
    return false;
}

// Left in place, the mark would become part of the first word and hide its keyword or '#'.
std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    return text.substr(0, bom.size()) == bom ? text.substr(bom.size()) : text;
}

/// The whole file, or an error message.
std::string readFile(const std::string& path, std::string& text) {
    std::error_code ec;
    // Asked first because on some platforms a folder opens like a file and fails only when read.
    // The error code form does not throw for a missing path.
    if (std::filesystem::is_directory(path, ec)) return "cannot read the script: it is a folder";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the script";
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) { return std::string("cannot read the script: ") + e.what(); }
    return in.bad() ? "cannot read the script" : "";
}

} // namespace

// Appends to script.commands and errors without clearing either.
void parseScript(std::string_view text, Script& script, std::vector<ParseError>& errors, const ParseContext& context) {
    text = withoutByteOrderMark(text);
    int number = 0;
    std::size_t start = 0;
    // A text that ends in a newline gives one more, empty line, which is skipped as blank. start
    // ends up at size + 1, which stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        ++number;
        start = end + 1;
        // '\r' counts as blank, so empty lines of a CRLF file are skipped too.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        Tokenized words;
        words.complete = tokenize(line, words.tokens, words.error);
        Command command;
        command.line = number;
        std::string error = words.error; // a line that is one broken word has no keyword to go by
        if (!words.tokens.empty() && parseLine(line, words, context, command, error))
            script.commands.push_back(std::move(command));
        else errors.push_back({number, error});
    }
}

bool loadScript(const std::string& path, Script& script, std::vector<ParseError>& errors, const ParseContext& context) {
    std::string text;
    if (path == "-") {
        script.file = "<stdin>";
        script.directory = ".";
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        script.file = path;
        const auto slash = path.rfind('/');
        // "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
        script.directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        if (std::string problem = readFile(path, text); !problem.empty()) {
            errors.push_back({0, problem});
            return false;
        }
    }
    parseScript(text, script, errors, context);
    // Errors already in the list on entry also make this false, so pass an empty one.
    return errors.empty();
}

} // namespace script
