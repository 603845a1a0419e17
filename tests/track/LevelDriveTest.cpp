// Every level of the game, driven by the autopilot from the start pad to a stop in the finish bay, headless
// and seeded: one test per level, so ctest runs them side by side. A level that the autopilot cannot finish,
// that leaves the car stuck for 15 s, or that puts a car back facing away from the route or inside the
// track fails with the level's name, where the car was and what it was doing.
#include "tests/support/LevelDrive.h"

#include "LabWorld.h"
#include "physics/BoxCollider.h"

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

TEST(LevelDriveReport, ALevelThatCannotBeFinishedSaysWhereTheCarWasAndWhatItWasDoing) {
    LabWorld lab;
    engine::GameObject& wall = lab.world->createObject("Wall");
    wall.setPosition({0, 1.5f, 40});
    wall.addComponent<physics::BoxCollider>().setSize({14, 3, 1});
    const testsupport::LevelDriveReport report = testsupport::driveLevel(*lab.world, 0, 0);
    EXPECT_FALSE(report.arrived);
    EXPECT_EQ(testsupport::levelTitle(report), "Mega Ramps 1 (levels/megaramps1.lvl)");
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].rfind("the autopilot gave up: the car at ", 0), 0u) << report.problems[0];
    EXPECT_NE(report.problems[0].find(" m of 388 m along the route (line 7), given up at "), std::string::npos)
        << report.problems[0];
    EXPECT_EQ(report.problems[1].rfind("stuck for ", 0), 0u) << report.problems[1];
    EXPECT_NE(testsupport::driveTable({report}).find("FAILED"), std::string::npos);
}

std::string levelName(const testing::TestParamInfo<std::pair<int, int>>& info) {
    const char* modes[] = {"MegaRamps", "ImpossibleTracks", "DeadlyTracks"};
    const int level = info.param.second;
    return std::string(modes[info.param.first]) + (level == 15 ? std::string("Bonus") : std::to_string(level + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelDrive, testing::ValuesIn(testsupport::labLevels()), levelName);

} // namespace
} // namespace tracktest
