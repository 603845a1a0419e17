/*
 * Formats a diagnostic as "file:line: object path: field: message", leaving out line, path or
 * field when unset.
 */
#include "engine/scene/SceneSource.h"

namespace engine {

std::string Diagnostic::toString() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line);
    if (!objectPath.empty()) s += ": " + objectPath;
    if (!field.empty()) s += ": " + field;
    s += ": " + message;
    return s;
}

} // namespace engine
