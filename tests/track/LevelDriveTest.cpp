// Every level of the game, driven by the autopilot from the start pad to a stop in the finish bay, headless
// and seeded: one test per level, so ctest runs them side by side. A level that the autopilot cannot finish,
// that leaves the car stuck for 15 s, or that puts a car back facing away from the route or inside the
// track fails with the level's name, where the car was and what it was doing.
#include "tests/support/LevelDrive.h"

#include "LabWorld.h"

namespace tracktest {
namespace {

class LevelDrive : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LevelDrive, ReachesTheBayWithoutGettingStuck) {
    LabWorld lab;
    const auto [mode, level] = GetParam();
    const testsupport::LevelDriveReport report = testsupport::driveLevel(*lab.world, mode, level);
    for (const std::string& problem : report.problems)
        ADD_FAILURE() << testsupport::levelTitle(report) << ": " << problem;
    EXPECT_TRUE(report.arrived) << testsupport::levelTitle(report);
    // Coins lie on the line a good driver takes: the autopilot's drive picks up nearly all of them.
    EXPECT_GE(report.coins, report.coinsOnCourse * 9 / 10) << testsupport::levelTitle(report);
    EXPECT_EQ(lab.errorLines(), 0);
    std::printf("%s", testsupport::driveTable({report}).c_str());
}

std::string levelName(const testing::TestParamInfo<std::pair<int, int>>& info) {
    const char* modes[] = {"MegaRamps", "ImpossibleTracks", "DeadlyTracks"};
    const int level = info.param.second;
    return std::string(modes[info.param.first]) + (level == 15 ? std::string("Bonus") : std::to_string(level + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelDrive, testing::ValuesIn(testsupport::labLevels()), levelName);

} // namespace
} // namespace tracktest
