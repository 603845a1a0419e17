#pragma once
// Internal: parsing the text of a scene file, for the few files that include the JSON library.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::detail {

using Json = nlohmann::ordered_json;

/// Parses text into out. On failure: false, with the reason (without the library's prefix) and the line
/// (0 when the library does not say where).
inline bool parseJson(std::string_view text, Json& out, std::string& message, int& line) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." without the
        // parts that the diagnostic already carries.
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
        message = "not valid JSON: " + what;
        // The position counts bytes read, up to and including the offending one.
        const std::size_t end = std::min(text.size(), e.byte > 0 ? e.byte - 1 : 0);
        line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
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
