/*
 * Reads and lists data files below one root folder. Both operations test the given path with
 * staysInside before they touch the disk, and neither throws for a missing file or folder: reading
 * returns a reason, listing returns nothing.
 */
#include "engine/content/ContentFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool ContentFiles::staysInside(std::string_view relativePath) {
    if (relativePath.empty()) return false;
    const fs::path path{std::string(relativePath)};
    if (path.has_root_path()) return false;
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused, even though it would
    // end up inside.
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

bool ContentFiles::read(std::string_view relativePath, std::string& text, std::string& error) const {
    const std::string shown(relativePath);
    if (!staysInside(relativePath)) {
        error = "'" + shown + "' is not a path inside the content folder";
        return false;
    }
    if (m_root.empty()) {
        error = "cannot read " + shown + ": no content folder is set";
        return false;
    }
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(fs::path(m_root) / shown, std::ios::binary);
    if (!in) {
        error = "cannot read " + shown + " (no such file in " + m_root + ")";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    // An empty file sets the fail bit on the output stream, not on this one, so it still reads as
    // empty text.
    if (in.bad()) {
        error = "cannot read " + shown + ": read error";
        return false;
    }
    text = std::move(all).str();
    return true;
}

std::vector<std::string> ContentFiles::list(std::string_view folder, std::string_view suffix) const {
    std::vector<std::string> found;
    if (m_root.empty() || !staysInside(folder)) return found;
    const fs::path root(m_root);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / std::string(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative to the root rather than to folder, so each result can be passed straight to
        // read().
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (relative.size() >= suffix.size() && relative.ends_with(suffix)) found.push_back(relative);
    }
    // Directory iteration has no specified order.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace engine
