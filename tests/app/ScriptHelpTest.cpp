// The language's one table: the help printed from it, the README's copy of that help, and the table itself.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "app/AppMain.h"
#include "app/script/Forms.h"

namespace {

/// The line that introduces the README's copy of the help; the fenced block after it is the copy.
const char* kReadmeMarker = "The whole language, as `build/stuntfall --help-script` prints it:";

std::string readmeBlock() {
    std::ifstream in(std::string(STUNTFALL_SOURCE_DIR) + "/README.md");
    std::string line, block;
    while (std::getline(in, line) && line != kReadmeMarker) {}
    while (std::getline(in, line) && line.empty()) {}
    if (line.rfind("```", 0) != 0) return "(no fenced block after the marker line)";
    while (std::getline(in, line) && line != "```") block += line + "\n";
    return block;
}

TEST(ScriptHelp, TheReadmeShowsExactlyWhatHelpScriptPrints) {
    std::ostringstream out, err;
    ASSERT_EQ(appMain({"--help-script"}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("  autopilot 0|1 "), std::string::npos) << "the declared controls are listed";
    EXPECT_EQ(readmeBlock(), out.str()) << "README.md's block after \"" << kReadmeMarker
                                        << "\" must be the output of --help-script";
}

bool allCaps(const std::string& word) {
    bool letter = false;
    for (char c : word) {
        if (std::islower(static_cast<unsigned char>(c))) return false;
        letter = letter || std::isupper(static_cast<unsigned char>(c));
    }
    return letter;
}

TEST(ScriptHelp, EveryPlaceholderIsDocumentedAndEveryFormHasItsKindOfHandler) {
    std::vector<std::string> used;
    for (const auto* forms : {&script::commandForms(), &script::conditionForms()})
        for (const script::Form& f : *forms) {
            SCOPED_TRACE(f.pattern);
            EXPECT_TRUE(f.section == script::Section::Condition ? f.evaluate && !f.run : f.run && !f.evaluate);
            for (const script::Element& e : f.elements) {
                // An undocumented placeholder would be read as a literal word that scripts must write.
                EXPECT_FALSE(e.slot == script::Slot::Literal && allCaps(e.name)) << e.name << " is not in the words";
                used.push_back(e.name);
            }
        }
    for (const script::WordRow& w : script::wordRows()) {
        std::istringstream names(w.names);
        for (std::string name; names >> name;) {
            if (name.front() == '"') name = name.substr(1, name.size() - 2);
            EXPECT_NE(std::find(used.begin(), used.end(), name), used.end()) << name << " is used by no form";
        }
    }
}

} // namespace
