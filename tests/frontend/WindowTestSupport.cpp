/*
 * Gives each named test output folder a clean start, so a screenshot from an earlier run can't
 * pass.
 */
#include "WindowTestSupport.h"

#include <filesystem>

namespace frontendtest {

std::string freshDir(const std::string& name) {
    auto dir = std::filesystem::current_path() / "frontend-test-output" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace frontendtest
