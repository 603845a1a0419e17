#pragma once
#include <string>
#include <vector>

namespace game {

/// One problem in a level file, located: "levels/first.lvl:12: gap: the landing is out of reach".
struct LevelError {
    std::string file;
    int line = 0;      ///< 1-based; the file's last line for problems of the course as a whole
    std::string piece; ///< the piece or header word on that line, as written; empty when the line has none
    std::string message;

    /// "file:line: piece: message", leaving out the piece when there is none.
    std::string toString() const;
};

using LevelErrors = std::vector<LevelError>;

} // namespace game
