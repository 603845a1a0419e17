#pragma once
// A scratch folder for tests and benchmarks (saved progress, inboxes, content roots).
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

/// A fresh directory under the system temp folder (TMPDIR) or another base, named
/// "stuntfall-<purpose>-XXXXXX", removed with everything in it when the TempDir goes. Throws
/// std::runtime_error when it cannot be made.
class TempDir {
public:
    explicit TempDir(std::string_view purpose = "test",
                     const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / ("stuntfall-" + std::string(purpose) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp directory from " + pattern);
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// The path of name inside the directory.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
