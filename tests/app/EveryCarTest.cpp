// Every one of the 27 cars on every level, headless and seeded: for each level the game starts once and each
// car is chosen in the garage in turn and driven by the autopilot to the completion panel. One test per level,
// so ctest runs them side by side; a car that cannot finish names itself, where it fell and what the
// autopilot was doing. The few cars that still cannot finish a level are listed below with the reason: a listed
// car that now finishes fails the test too, so the list only shrinks.
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <utility>

#include "tests/support/MenuGame.h"
#include "tests/support/MenuLevelDrive.h"

namespace {

constexpr int kCars = 27;

/// (mode, level index, car) drives that do not finish yet.
/// - Impossible Tracks 11: these cars come down from the side jump short of its narrow landing beam or slide
///   off it.
/// - Car 16, the tall heavy one: it comes down off its wheels from the longest flights.
const std::set<std::tuple<int, int, int>>& notYetFinishing() {
    static const std::set<std::tuple<int, int, int>> drives = {
        {0, 3, 16}, {0, 5, 16}, {0, 7, 16},  {0, 12, 16}, {0, 13, 16}, {1, 10, 3},  {1, 10, 5},
        {1, 10, 7}, {1, 10, 9}, {1, 10, 13}, {1, 10, 16}, {1, 10, 19}, {1, 10, 26},
    };
    return drives;
}

class EveryCar : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EveryCar, FinishesTheLevelFromTheGarage) {
    testsupport::MenuGame game("every-car");
    ASSERT_TRUE(game.app) << game.error;
    const auto [mode, level] = GetParam();
    for (int car = 0; car < kCars; ++car) {
        const testsupport::MenuDriveReport report = testsupport::driveFromMenu(
            game.app->world(), [&] { game.frame(); }, mode, level, car);
        const bool listed = notYetFinishing().count({mode, level, car}) > 0;
        if (listed) {
            EXPECT_FALSE(report.completed)
                << testsupport::menuDriveTitle(report) << " finishes now: take it off the list of drives that do not";
            continue;
        }
        for (const std::string& problem : report.problems)
            ADD_FAILURE() << testsupport::menuDriveTitle(report) << ": " << problem;
        EXPECT_TRUE(report.completed) << testsupport::menuDriveTitle(report);
    }
}

std::string levelName(const testing::TestParamInfo<std::pair<int, int>>& info) {
    const char* modes[] = {"MegaRamps", "ImpossibleTracks", "DeadlyTracks"};
    const int level = info.param.second;
    return std::string(modes[info.param.first]) + (level == 15 ? std::string("Bonus") : std::to_string(level + 1));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, EveryCar, testing::ValuesIn(testsupport::menuLevels()), levelName);

} // namespace
