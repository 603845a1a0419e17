#pragma once
// What the fuzz targets share: the input as text, and a private scratch folder for readers that take a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/TempDir.h"

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own (on /dev/shm where there is one, so files cost no disk), emptied between
/// inputs and removed at exit.
class Scratch {
public:
    const std::filesystem::path& path() const { return m_dir.path(); }

    /// Removes whatever the last input left in the folder.
    void clear() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path(), error))
            std::filesystem::remove_all(entry.path(), error);
    }

    /// Writes bytes to name in the folder and returns its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = path() / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    static std::filesystem::path base() {
        std::error_code error;
        return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    }

    testsupport::TempDir m_dir{"fuzz", base()};
};

} // namespace fuzz
