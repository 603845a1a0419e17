// Every level of the game played as a player reaches it, headless and seeded: from the main menu through the
// mode's level list and the garage to the completion panel, the autopilot driving with the level's set
// pieces on. One test per level, so ctest runs them side by side; a level the autopilot cannot finish fails
// with the level's name, where the car was and what it was doing.
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "app/GameApp.h"
#include "tests/support/MenuLevelDrive.h"
#include "tests/support/TempDir.h"

namespace {

class LevelFromMenu : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LevelFromMenu, TheAutopilotDrivesItToTheCompletionPanel) {
    testsupport::TempDir dir("menu-level");
    CommandLine options;
    options.headless = true;
    options.skipSplash = true;
    options.noSave = true;
    options.seed = 11;
    options.dataDir = dir.path().string();
    std::ostringstream err;
    const std::unique_ptr<GameApp> app = GameApp::create(options, err);
    ASSERT_TRUE(app) << err.str();
    const auto [mode, level] = GetParam();
    const testsupport::MenuDriveReport report = testsupport::driveFromMenu(
        app->world(), [&] { app->frame(1.0 / 60); }, mode, level);
    for (const std::string& problem : report.problems)
        ADD_FAILURE() << testsupport::menuDriveTitle(report) << ": " << problem;
    EXPECT_TRUE(report.completed) << testsupport::menuDriveTitle(report);
    std::printf("%s", testsupport::menuDriveTable({report}).c_str());
}

std::string levelName(const testing::TestParamInfo<std::pair<int, int>>& info) {
    const char* modes[] = {"MegaRamps", "ImpossibleTracks", "DeadlyTracks"};
    const int level = info.param.second;
    return std::string(modes[info.param.first]) + (level == 15 ? std::string("Bonus") : std::to_string(level + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelFromMenu, testing::ValuesIn(testsupport::menuLevels()), levelName);

} // namespace
