#pragma once
// Internal: parsing the text of a scene file or of a file it includes, for the few files that include the
// JSON library.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::detail {

using Json = nlohmann::ordered_json;

/// Parses the text of a scene file, or of a file that one includes, into out. Text that no such file may
/// hold is refused before the parser sees it: more than SceneLimits::kMaxFileBytes, a NUL byte (the parser
/// would take it for the end of the text and ignore what follows), or arrays and objects nested deeper than
/// SceneLimits::kMaxNesting (deep values cost stack further on). On failure: false, with the reason (without
/// the library's prefix) and the line (0 when there is none to give).
bool parseJson(std::string_view text, Json& out, std::string& message, int& line);

/// A file that a scene includes, read, checked and parsed once per build however often it is included.
struct IncludedFile {
    std::string pointer; ///< where its object list is, for SceneBuild's messages ("#1/objects")
    Json objects;        ///< its object list
};

} // namespace engine::detail
