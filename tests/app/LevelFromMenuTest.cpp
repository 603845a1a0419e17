// Every level of the game played as a player reaches it, headless and seeded: from the main menu through the
// mode's level list and the garage to the completion panel, the autopilot driving with the level's set
// pieces on. One test per level, so ctest runs them side by side; a level the autopilot cannot finish fails
// with the level's name, where the car was and what it was doing.
#include <gtest/gtest.h>

#include "tests/support/MenuGame.h"
#include "tests/support/MenuLevelDrive.h"

namespace {

class LevelFromMenu : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LevelFromMenu, TheAutopilotDrivesItToTheCompletionPanel) {
    testsupport::MenuGame game("menu-level");
    ASSERT_TRUE(game.app) << game.error;
    const auto [mode, level] = GetParam();
    const testsupport::MenuDriveReport report = testsupport::driveFromMenu(
        game.app->world(), [&] { game.frame(); }, mode, level);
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
