#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Forms.h"
#include "app/script/Script.h"

namespace script {

struct ParseError {
    int line = 0;
    std::string message;
};

/// Parses a whole script up front against the language's table (app/script/FormTable.cpp), then runs each
/// form's own check. Every line that does not fit is reported; the script is good only when `errors` stays
/// empty.
void parseScript(std::string_view text, Script& script, std::vector<ParseError>& errors,
                 const ParseContext& context = {});

/// Reads and parses a script file ("-" reads stdin). False with errors (line 0 for a file that cannot be
/// read, a folder among them).
bool loadScript(const std::string& path, Script& script, std::vector<ParseError>& errors,
                const ParseContext& context = {});

} // namespace script
