// One game per data directory: a second one is refused in one line, or with --no-save plays on a copy of the
// saved progress and keeps nothing; a store that cannot be opened for writing says so on screen.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/World.h"
#include "engine/options/PlayerOptions.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Notices.h"

namespace {

namespace fs = std::filesystem;

struct DataDirectory : testing::Test {
    fs::path dir = fs::temp_directory_path() / ("stuntfall-datadir-" + std::to_string(getpid()));
    std::ostringstream err;

    DataDirectory() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DataDirectory() override { fs::remove_all(dir); }

    std::unique_ptr<GameApp> start(bool noSave = false) {
        CommandLine options;
        options.headless = true;
        options.dataDir = dir.string();
        options.noSave = noSave;
        return GameApp::create(options, err);
    }
};

TEST_F(DataDirectory, ASecondGameIsRefusedInOneLineOrPlaysWithoutSaving) {
    auto first = start();
    ASSERT_TRUE(first);
    first->store().setInt("coinsearned", 40);
    EXPECT_TRUE(first->world().notices().all().empty());

    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(err.str(), "stuntfall: another game (process " + std::to_string(getpid()) +
                             ") is using the data directory " + dir.string() +
                             "; close it first, or start with --no-save to play without saving\n");

    // Beside it, a run without saving sees the progress and keeps nothing.
    auto beside = start(true);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->store().getInt("coinsearned"), 40);
    beside->store().setInt("coinsearned", 70);
    EXPECT_EQ(beside->store().getInt("coinsearned"), 70);
    EXPECT_EQ(first->store().getInt("coinsearned"), 40);
    EXPECT_EQ(beside->world().notices().all(),
              std::vector<std::string>{
                  "Saving is off (--no-save): your saved progress is shown, but nothing from this run is kept."});
    // Nor the options the player changes: the first game's settings stand.
    first->world().subsystem<engine::PlayerOptions>()->setVolume(80);
    auto* options = beside->world().subsystem<engine::PlayerOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_NE(options->current().volume, 80) << "read when the game started, before the first game's change";
    options->setVolume(30);
    EXPECT_EQ(options->current().volume, 30);
    beside.reset();
    EXPECT_EQ(start(true)->world().subsystem<engine::PlayerOptions>()->current().volume, 80);

    // Once the first game is gone the directory is free again, and kept what the first game saved.
    first.reset();
    auto next = start();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->store().getInt("coinsearned"), 40);
}

TEST_F(DataDirectory, SavedProgressThatCannotBeOpenedSaysSoOnScreen) {
    fs::create_directories(dir / "progress.db"); // a folder where the file should be: it cannot be opened
    auto app = start();
    ASSERT_TRUE(app);
    app->store().setInt("coinsearned", 5);
    EXPECT_EQ(app->store().getInt("coinsearned"), 5) << "play goes on in memory";
    EXPECT_EQ(app->world().notices().all(),
              std::vector<std::string>{"Saved progress cannot be opened (see " + dir.string() +
                                       "/stuntfall.log): this run keeps progress in memory only."});
}

TEST_F(DataDirectory, EachRunOfTheLogFileStartsWithTheVersionTheFlagsAndTheDataDirectory) {
    const ParsedCommandLine parsed =
        parseCommandLine({"--headless", "--data-dir", dir.string(), "--scene", "Proving Ground", "--seed=7"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    for (int run = 0; run < 2; ++run) {
        auto app = GameApp::create(parsed.options, err);
        ASSERT_TRUE(app) << err.str();
        app->log().debug("run " + std::to_string(run));
    }
    std::ifstream in(dir / "stuntfall.log");
    std::vector<std::string> starts;
    for (std::string line; std::getline(in, line);)
        if (line.find(" [start] ") != std::string::npos) starts.push_back(line.substr(line.find(" [start] ") + 9));
    const std::string header = versionText() + " started; flags: --headless --data-dir " + dir.string() +
                               " --scene 'Proving Ground' --seed=7; data directory: " + dir.string();
    EXPECT_EQ(starts, (std::vector<std::string>{header, header}));
}

} // namespace
