#pragma once
// Internal: parsing the text of a scene file or of a file it includes, for the few files that include the
// JSON library.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::detail {

using Json = nlohmann::ordered_json;

/// What parseJson says of a text.
struct JsonParse {
    std::string message;        ///< why the text was refused (without the library's prefix); empty when parsed
    int line = 0;               ///< the line of the fault; 0 when there is none to give
    bool duplicateKeys = false; ///< a key appears twice in one object (the document keeps its last value)
    bool ok() const { return message.empty(); }
};

/// Parses the text of a scene file, or of a file that one includes, into out (left as it was on failure).
/// Text that no such file may hold is refused: more than SceneLimits::kMaxFileBytes, a NUL byte (the parser
/// would take it for the end of the text and ignore what follows), or arrays and objects nested deeper than
/// SceneLimits::kMaxNesting (deep values cost stack further on), which is reported before any other fault.
JsonParse parseJson(std::string_view text, Json& out);

/// A file that a scene includes, read, checked and parsed once per build however often it is included.
struct IncludedFile {
    std::string pointer; ///< where its object list is, for SceneBuild's messages ("#1/objects")
    Json objects;        ///< its object list
};

} // namespace engine::detail
