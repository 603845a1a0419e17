// Every level file the game ships reads clean, and every place a fall puts the car back faces along the
// route, clear of the track.
#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "game/track/LevelReader.h"
#include "tests/support/LevelDrive.h"

namespace {

TEST(ShippedLevels, EveryLevelFileReadsClean) {
    engine::ContentFiles content;
    content.setRoot(STUNTFALL_CONTENT);
    const auto files = content.list("levels", ".lvl");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::string text, error;
        ASSERT_TRUE(content.read(file, text, error)) << error;
        const game::LevelReadResult read = game::readLevel(text, file);
        for (const auto& e : read.errors) ADD_FAILURE() << e.toString();
        EXPECT_TRUE(read.layout) << file;
    }
}

/// The poses a reset puts a car at: 0.7 m below each checkpoint and the parking section's start.
std::vector<std::pair<engine::Vec3, engine::Quat>> respawnPoses(const game::LevelLayout& layout) {
    std::vector<std::pair<engine::Vec3, engine::Quat>> poses;
    for (const game::PieceCopy& c : layout.copies)
        if (c.prototype == game::prototype::kCheckpoint || c.prototype == game::prototype::kCarPos)
            poses.emplace_back(c.position - engine::Vec3(0, 0.7f, 0), c.rotation);
    return poses;
}

TEST(ShippedLevels, EveryPlaceAFallPutsTheCarBackFacesAlongTheRouteClearOfTheTrack) {
    engine::ContentFiles content;
    content.setRoot(STUNTFALL_CONTENT);
    for (const std::string& file : content.list("levels", ".lvl")) {
        std::string text, error;
        ASSERT_TRUE(content.read(file, text, error)) << error;
        const game::LevelReadResult read = game::readLevel(text, file);
        ASSERT_TRUE(read.layout) << file;
        const auto poses = respawnPoses(*read.layout);
        EXPECT_GE(poses.size(), 2u) << file;
        std::vector<std::string> problems;
        for (const auto& [at, rotation] : poses)
            testsupport::detail::checkRespawn(*read.layout, at, rotation, problems);
        for (const std::string& p : problems) ADD_FAILURE() << file << ": " << p;
        // The check sees a car turned round, or sunk into the road.
        const auto [at, rotation] = poses.back();
        std::vector<std::string> wrong;
        testsupport::detail::checkRespawn(*read.layout, at, rotation * engine::quatFromEulerDegrees({0, 180, 0}),
                                          wrong);
        testsupport::detail::checkRespawn(*read.layout, at - engine::Vec3(0, 1, 0), rotation, wrong);
        EXPECT_EQ(wrong.size(), 2u) << file;
    }
}

} // namespace
