// The language's help, printed from its table: what `stuntfall --help-script` shows and README.md quotes.
#include <algorithm>
#include <sstream>
#include <vector>

#include "app/script/Forms.h"
#include "engine/input/Controls.h"

namespace script {

namespace {

constexpr std::size_t kColumn = 34; ///< where the help of a row starts
constexpr std::size_t kWidth = 120; ///< the help wraps before this column

/// The words of a help text; a quoted name with a blank in it (@"Main Camera") stays one word.
std::vector<std::string> helpWords(const std::string& help) {
    std::vector<std::string> words(1);
    bool quoted = false;
    for (char c : help) {
        if (c == '"') quoted = !quoted;
        if (c != ' ' || quoted) words.back() += c;
        else if (!words.back().empty()) words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

/// "  left     help", the help wrapped at word boundaries under its first line.
void row(std::ostream& out, const std::string& left, const std::string& help) {
    std::string line = "  " + left;
    line.resize(std::max(line.size() + 1, kColumn), ' ');
    bool fresh = true; // no help on this line yet
    for (const std::string& word : helpWords(help)) {
        if (!fresh && line.size() + 1 + word.size() > kWidth) {
            out << line << "\n";
            line = std::string(kColumn, ' ');
            fresh = true;
        }
        line += (fresh ? "" : " ") + word;
        fresh = false;
    }
    out << line << "\n";
}

void section(std::ostream& out, Section which, const char* heading) {
    out << heading << "\n";
    for (const FormRow& r : formRows())
        if (r.section == which) row(out, r.pattern, r.help);
    out << "\n";
}

} // namespace

std::string helpText(const engine::Controls& declared) {
    std::ostringstream out;
    out << "One command a line; blank lines and comments are skipped.\n\n";
    section(out, Section::Command, "Commands:");
    section(out, Section::Window,
            "Window commands, each running one frame (headless, screenshot only warns; pointer and key stop the run):");
    section(out, Section::Condition, "Conditions, after expect and wait-until:");
    out << "Words:\n";
    for (const WordRow& w : wordRows()) {
        std::string choices = w.choices ? std::string(" ") + w.choices : "";
        std::replace(choices.begin(), choices.end(), '|', ' ');
        row(out, w.names, w.help + choices);
    }
    out << "\nControls, which input holds within their ranges:\n";
    for (const engine::ControlDeclaration& d : declared.declarations()) row(out, d.name + " " + d.rangeText(), d.help);
    out << "\n" << notesText();
    return out.str();
}

} // namespace script
