// Every level file the game ships reads clean, and every place a fall puts the car back faces along the
// route, clear of the track.
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

#include "engine/content/ContentFiles.h"
#include "game/track/LevelReader.h"
#include "tests/support/LevelDrive.h"

namespace {

// The content root's level files are listed, read as text and parsed by readLevel, and the tests
// check the resulting layouts. The first two tests walk the files themselves and stop at one that
// cannot be read or, in the second, has no layout. The last two share shippedLevels, which skips
// such files silently, so there a lost level shows up as a wrong count or a failed lookup.
TEST(ShippedLevels, EveryLevelFileReadsClean) {
    engine::ContentFiles content;
    content.setRoot(STUNTFALL_CONTENT);
    const auto files = content.list("levels", ".lvl");
    // Without this, an empty list would let the loop below pass having checked nothing.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::string text, error;
        ASSERT_TRUE(content.read(file, text, error)) << error;
        const game::LevelReadResult read = game::readLevel(text, file);
        // Parse errors are non-fatal, so one run reports the errors of every file it reaches.
        for (const auto& e : read.errors) ADD_FAILURE() << e.toString();
        EXPECT_TRUE(read.layout) << file;
    }
}

/// The poses a reset puts a car at: 0.7 m below each checkpoint and the parking section's start.
std::vector<std::pair<engine::Vec3, engine::Quat>> respawnPoses(const game::LevelLayout& layout) {
    std::vector<std::pair<engine::Vec3, engine::Quat>> poses;
    // The drop is along world y whatever the piece's rotation: a checkpoint at height 10 gives a
    // pose at 9.3. Poses keep the order of the layout's copies and are not sorted along the route.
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
        // Multiplying on the right turns the car about its own up axis, so only the heading is
        // wrong here.
        testsupport::detail::checkRespawn(*read.layout, at, rotation * engine::quatFromEulerDegrees({0, 180, 0}),
                                          wrong);
        // The heading is right again, and the car is 1.7 m below the piece instead of 0.7 m.
        testsupport::detail::checkRespawn(*read.layout, at - engine::Vec3(0, 1, 0), rotation, wrong);
        // The count is exact: each wrong pose must add one problem, so a check that misses one
        // fails here.
        EXPECT_EQ(wrong.size(), 2u) << file;
    }
}

/// Every shipped level, laid out, by file name.
std::map<std::string, game::LevelLayout> shippedLevels() {
    engine::ContentFiles content;
    content.setRoot(STUNTFALL_CONTENT);
    // Keys are full names such as levels/deadly2.lvl and sort as text, so deadly10 comes before
    // deadly2. Look levels up by name rather than by position.
    std::map<std::string, game::LevelLayout> out;
    for (const std::string& file : content.list("levels", ".lvl")) {
        std::string text, error;
        if (!content.read(file, text, error)) continue;
        game::LevelReadResult read = game::readLevel(text, file);
        if (read.layout) out.emplace(file, std::move(*read.layout));
    }
    return out;
}

TEST(ShippedLevels, EverySetPieceAppearsInAtLeastTwoLevels) {
    const auto levels = shippedLevels();
    // The mode test below looks up 3 times 15, or 45, of these by name.
    ASSERT_EQ(levels.size(), 46u);
    namespace p = game::prototype;
    for (const char* piece :
         {p::kCheckpoint, p::kSavePoint, p::kCoin,     p::kResetPoint, p::kNos,      p::kStuntOn,  p::kStuntOff,
          p::kGripZone,   p::kLoseZone,  p::kSideJump, p::kRigidOn,    p::kRigidOff, p::kCameraUp, p::kHandover,
          p::kCarPos,     p::kHurdle,    p::kPins,     p::kSpikes,     p::kTraffic,  p::kBarrier,  p::kHelicopter,
          p::kLanding,    p::kWater,     p::kBox,      p::kLights,     p::kEndCamera}) {
        // This counts levels, not copies: a level with five coins adds one.
        int in = 0;
        for (const auto& [file, layout] : levels)
            in += std::any_of(layout.copies.begin(), layout.copies.end(),
                              [&](const game::PieceCopy& c) { return c.prototype == piece; });
        EXPECT_GE(in, 2) << piece;
    }
}

TEST(ShippedLevels, EachModeOpensGentlyAndGrowsLonger) {
    const auto levels = shippedLevels();
    for (const char* mode : {"megaramps", "impossible", "deadly"}) {
        auto length = [&](int n) {
            // A missing level makes at() throw, which fails the test.
            return levels.at("levels/" + std::string(mode) + std::to_string(n) + ".lvl").route.length();
        };
        float early = 0, late = 0;
        for (int n = 1; n <= 15; ++n) {
            EXPECT_LE(length(1), length(n)) << mode << n << " is shorter than the first level";
            // Levels 6 to 10 go into neither sum. Both sums hold five levels, so early levels
            // totalling 5000 need late ones totalling more than 6000.
            if (n <= 5) early += length(n);
            if (n > 10) late += length(n);
        }
        EXPECT_GT(late, early * 1.2f) << mode << ": the last five levels are not much longer than the first five";
    }
}

} // namespace
