#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The data files of the content root (the folder that holds scenes/ and the game's other data), read by
/// paths relative to it: "levels/first.lvl". Paths come from data files, so only paths that stay inside the
/// root are read: no absolute paths, no "..".
class ContentFiles {
public:
    void setRoot(std::string root) { m_root = std::move(root); }
    /// The folder; empty until the application sets it (nothing can be read then).
    const std::string& root() const { return m_root; }

    /// Reads a whole file into text. False, with a reason that names the path, when the path leaves the
    /// root, no root is set, or the file cannot be read.
    bool read(std::string_view relativePath, std::string& text, std::string& error) const;
    /// Every regular file below folder (relative to the root) whose name ends with suffix, as relative
    /// paths with "/" between folders, sorted. Empty when the folder does not exist.
    std::vector<std::string> list(std::string_view folder, std::string_view suffix) const;

    /// Whether a relative path stays inside the root (no absolute path, no "..", not empty).
    static bool staysInside(std::string_view relativePath);

private:
    std::string m_root;
};

} // namespace engine
