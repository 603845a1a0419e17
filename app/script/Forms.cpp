// Compiles the language's table (app/script/FormTable.cpp) into the forms the parser matches.
#include "app/script/Forms.h"

#include <sstream>

namespace script {

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::stringstream in(text);
    // Empty pieces are dropped, so a doubled or trailing separator adds no empty word.
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) out.push_back(part);
    return out;
}

/// The placeholder's row in the table of words, or null for a literal word or a choice.
const WordRow* wordRow(const std::string& word) {
    for (const WordRow& row : wordRows())
        for (const std::string& name : split(row.names, ' '))
            if (name == word) return &row;
    return nullptr;
}

Element element(const std::string& word) {
    Element e;
    // The quotes are removed from the argument's name alone, so a handler asks for a["TEXT"]. The
    // lookup below still gets the quoted word, since the quotes tell a String from a Word.
    const bool quotedName = word.size() > 2 && word.front() == '"' && word.back() == '"';
    e.name = quotedName ? word.substr(1, word.size() - 2) : word;
    if (const WordRow* row = wordRow(word)) {
        e.slot = row->slot;
        if (e.slot == Slot::Choice) e.words = split(row->choices, '|');
    } else if (word == "true|false") {
        e.slot = Slot::Bool;
    } else {
        e.words = split(word, '|');
        // `on|off` splits into two words and is a Choice; `to` stays one word and is a Literal.
        e.slot = e.words.size() > 1 ? Slot::Choice : Slot::Literal;
    }
    return e;
}

Form compile(const FormRow& row) {
    Form form;
    form.section = row.section;
    form.pattern = row.pattern;
    form.help = row.help;
    form.run = row.handler.run;
    form.evaluate = row.handler.evaluate;
    form.check = row.check;
    std::stringstream in(form.pattern);
    in >> form.keyword;
    int group = 0, groups = 0;
    for (std::string word; in >> word;) {
        if (word.front() == '[') {
            // In `wait-until COND [timeout S]`, COND has group 0 while timeout and S share group
            // 1. A second bracket pair would be group 2.
            group = ++groups;
            word.erase(0, 1);
        }
        const bool closes = word.back() == ']';
        if (closes) word.pop_back();
        Element e = element(word);
        e.group = group;
        form.elements.push_back(std::move(e));
        // The group is reset only after the element is stored, so the word carrying the bracket
        // still belongs to it; `[YAW]` opens and closes on one word.
        if (closes) group = 0;
    }
    return form;
}

std::vector<Form> compileSections(bool conditions) {
    std::vector<Form> forms;
    // Comparing two booleans keeps Command and Window rows together when conditions is false.
    for (const FormRow& row : formRows())
        if ((row.section == Section::Condition) == conditions) forms.push_back(compile(row));
    return forms;
}

} // namespace

const std::vector<Form>& commandForms() {
    static const std::vector<Form> forms = compileSections(false);
    return forms;
}

const std::vector<Form>& conditionForms() {
    static const std::vector<Form> forms = compileSections(true);
    return forms;
}

std::string keywordList(const std::vector<Form>& forms) {
    // Forms of one keyword sit next to each other in the table.
    std::string out;
    const Form* previous = nullptr;
    for (const Form& f : forms) {
        // Only the neighbour is compared: the two adjacent `teleport` forms list the keyword once,
        // but separated ones would repeat it.
        if (previous && previous->keyword == f.keyword) continue;
        if (previous) out += ", ";
        out += f.keyword;
        previous = &f;
    }
    return out;
}

} // namespace script
