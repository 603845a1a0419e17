// The level makers' watch: a level file changed on disk rebuilds the level being played, the car kept where
// it is (or put at the nearest checkpoint when its spot is gone) and the autopilot driving the new course;
// a file with problems leaves the running level alone and shows its located problems on screen.
#include "game/track/LevelWatch.h"

#include <filesystem>
#include <fstream>

#include "LabWorld.h"
#include "engine/ui/Overlay.h"
#include "tests/support/TempDir.h"

namespace tracktest {
namespace {

namespace fs = std::filesystem;

/// The lab on a copy of the game's scenes and levels, so a test can rewrite a level file; Mega Ramps 1 is
/// played and watched.
class LevelWatchTest : public ::testing::Test {
protected:
    LevelWatchTest() : lab(false), scenes(dir.path().string()) {
        for (const char* folder : {"scenes", "levels"})
            fs::copy(fs::path(STUNTFALL_CONTENT) / folder, dir.path() / folder, fs::copy_options::recursive);
        original = read();
        lab.world->setSceneSource(&scenes);
        lab.world->content().setRoot(dir.path().string());
        EXPECT_TRUE(lab.world->loadSceneNow("LevelLab"));
        lab.frames(1);
        lab.play(0, 0);
        game::watchLevels(*lab.world);
        watch = lab.world->findObjectOfType<game::LevelWatch>();
    }
    std::string read() const {
        std::ifstream in(dir.path() / "levels" / "megaramps1.lvl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& text) { std::ofstream(dir.path() / "levels" / "megaramps1.lvl") << text; }
    std::string edited(const std::string& from, const std::string& to) const {
        std::string text = original;
        text.replace(text.find(from), from.size(), to);
        return text;
    }
    engine::GameObject& level() const { return *lab.activeLevel(); }
    std::size_t coins() const { return tagged(level(), "coin"); }

    testsupport::TempDir dir{"watch"};
    LabWorld lab;
    engine::JsonSceneSource scenes;
    std::string original;
    game::LevelWatch* watch = nullptr;
};

TEST_F(LevelWatchTest, AChangedFileRebuildsTheLevelAroundTheCarAndTheAutopilotDrivesTheNewOne) {
    ASSERT_TRUE(watch);
    lab.seconds(1);
    const engine::Vec3 standing = lab.car().position();
    watch->Poll();
    EXPECT_EQ(watch->rebuilds, 0); // nothing changed yet
    const std::size_t before = coins();
    write(edited("straight 50 coins 5", "straight 50 coins 2"));
    watch->Poll();
    EXPECT_EQ(watch->rebuilds, 1);
    EXPECT_EQ(coins(), before - 3);
    EXPECT_EQ(named(level(), "Course"), 1u); // the old course is gone
    EXPECT_LT(glm::length(lab.car().position() - standing), 0.01f);
    EXPECT_TRUE(lab.log.contains("level watch: rebuilt levels/megaramps1.lvl"));
    lab.driveUntilDone(120);
    EXPECT_TRUE(lab.autopilot().arrived);
    EXPECT_EQ(lab.errorLines(), 0);
}

TEST_F(LevelWatchTest, ACarWhoseSpotIsGoneGoesToTheNearestCheckpoint) {
    lab.autopilot().engaged = true;
    for (int i = 0; i < 60 * 30 && lab.autopilot().progress < 90; ++i) lab.frames(1);
    ASSERT_GT(lab.autopilot().progress, 90); // on the climb after the checkpoint 60 m out
    write(edited("slope 40 rise 6 coins 4", "curve left 90 radius 30\nslope 40 rise 6 coins 4"));
    watch->Poll();
    ASSERT_EQ(watch->rebuilds, 1);
    const engine::Vec3 at = lab.car().position();
    EXPECT_NEAR(at.x, 0, 0.01);
    EXPECT_NEAR(at.y, 1, 0.01);
    EXPECT_NEAR(at.z, 60, 0.01);
    lab.driveUntilDone(120);
    EXPECT_TRUE(lab.autopilot().arrived); // round the new curve to the bay
}

TEST_F(LevelWatchTest, AFileWithProblemsLeavesTheLevelAloneAndShowsThemUntilItIsFixed) {
    const engine::GameObject* course = level().findChild("Course");
    write(edited("gap 16 drop 4", "gap 160 drop 4"));
    watch->Poll();
    EXPECT_EQ(watch->rebuilds, 0);
    EXPECT_EQ(level().findChild("Course"), course);
    ASSERT_EQ(watch->problems.size(), 1u);
    EXPECT_EQ(watch->problems[0].rfind("levels/megaramps1.lvl:13: gap: ", 0), 0u) << watch->problems[0];
    EXPECT_TRUE(lab.log.contains("level watch: " + watch->problems[0]));
    auto shown = [&] {
        std::string all;
        const engine::Overlay overlay = engine::drawOverlay(*lab.world, 1280, 720);
        for (const auto& l : overlay.labels())
            if (l.colour.a == 1) all += l.text + "\n"; // the text, not its shadow
        return all;
    };
    EXPECT_NE(shown().find(watch->problems[0]), std::string::npos);
    watch->Poll(); // the same broken text is not reported again
    EXPECT_EQ(lab.errorLines(), 2);
    lab.driveUntilDone(120); // the level that stands is still driven
    EXPECT_TRUE(lab.autopilot().arrived);
    write(original);
    watch->Poll();
    EXPECT_TRUE(watch->problems.empty());
    EXPECT_EQ(shown(), "");
}

} // namespace
} // namespace tracktest
