// Every level file the game ships reads clean.
#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "game/track/LevelReader.h"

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

} // namespace
