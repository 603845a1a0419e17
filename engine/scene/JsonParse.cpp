#include "engine/scene/detail/JsonParse.h"

#include <algorithm>

#include "engine/scene/SceneLimits.h"
#include "engine/scene/detail/JsonLineMap.h"

namespace engine::detail {

namespace {

// The line of a byte position as the parser counts it: bytes read, up to and including the offending one.
int lineAtByte(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(text.size(), byte > 0 ? byte - 1 : 0);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." without the parts
// that the diagnostic already carries.
std::string parseErrorText(const Json::parse_error& e) {
    std::string what = e.what();
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
        what.erase(0, close + 2);
    if (what.starts_with("parse error at line ")) {
        const std::size_t column = what.find("column ");
        const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
        if (column != std::string::npos && colon != std::string::npos) {
            const std::string col = what.substr(column, colon - column);
            what = what.substr(colon + 2) + " (" + col + ")";
        }
    }
    return "not valid JSON: " + what;
}

// The reason text cannot be handed to the parser, with its line; empty when it can.
std::string screen(std::string_view text, int& line) {
    line = 0;
    if (text.size() > SceneLimits::kMaxFileBytes)
        return "larger than " + std::to_string(SceneLimits::kMaxFileBytes >> 20) +
               " MiB, the most a scene file may hold";
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        line = lineAtByte(text, nul + 1);
        return "not valid JSON: a NUL byte (a scene file is text)";
    }
    if ((line = lineOfExcessNesting(text, SceneLimits::kMaxNesting)))
        return "arrays and objects nest deeper than " + std::to_string(SceneLimits::kMaxNesting) + " levels";
    return {};
}

} // namespace

bool parseJson(std::string_view text, Json& out, std::string& message, int& line) {
    message = screen(text, line);
    if (!message.empty()) return false;
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        message = parseErrorText(e);
        line = lineAtByte(text, e.byte);
        return false;
    } catch (const Json::exception& e) {
        // A number too large for a double: the parser says which, not where.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        message = "not valid JSON: " + what;
        line = 0;
        return false;
    }
}

} // namespace engine::detail
