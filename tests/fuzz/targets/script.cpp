// The automation-script parser: any text parses into commands or gives per-line errors.
// seeds: tests/scripts content/demo tests/frontend/scripts tests/game/scripts
#include "app/script/Parser.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    script::Script script;
    std::vector<script::ParseError> errors;
    script::parseScript(fuzz::text(data, size), script, errors);
    return 0;
}
