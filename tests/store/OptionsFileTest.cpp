// The settings file beside the saved progress: what it accepts and refuses, a bad one set aside, the
// command line's values never written, and a key bound once.
#include "engine/options/OptionsFile.h"

#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/options/PlayerOptions.h"
#include "tests/support/TempDir.h"

namespace storetest {
namespace {

using engine::Action;
using engine::Options;

// Starts with a round trip through formatOptions and parseOptions, then covers partial files, the
// names for quality, and bad input.
TEST(OptionsFile, ReadsWhatItWritesAndRefusesWhatIsNotAnOption) {
    Options changed;
    changed.volume = 35;
    changed.windowWidth = 1920;
    changed.windowHeight = 1080;
    changed.fullscreen = true;
    changed.quality = engine::PictureQuality::High;
    // A key name with a space in it and an empty slot must both survive being written and read
    // back.
    changed.binding(Action::Brake) = {"Left Shift", "", "b"};
    Options read;
    std::string problem;
    ASSERT_TRUE(engine::parseOptions(engine::formatOptions(changed), read, problem)) << problem;
    EXPECT_EQ(read, changed);
    // A file from an older game lists fewer options: the rest keep their defaults.
    Options partial;
    // One text with a comment, a blank line, stray spaces, a Windows line ending and an option
    // with nothing after the equals sign.
    ASSERT_TRUE(engine::parseOptions("# mine\n\n  volume = 20  \r\nbrake.key2 =\n", partial, problem)) << problem;
    EXPECT_EQ(partial.volume, 20);
    // An empty value clears the slot; it does not mean "keep the default".
    EXPECT_EQ(partial.binding(Action::Brake).key2, "");
    EXPECT_EQ(partial.windowWidth, 1280);
    EXPECT_EQ(partial.quality, engine::PictureQuality::Auto);
    const std::pair<const char*, engine::PictureQuality> qualities[] = {
        {"quality = auto", engine::PictureQuality::Auto},
        {"quality = low", engine::PictureQuality::Low},
        {"quality=high", engine::PictureQuality::High}};
    for (const auto& [text, quality] : qualities) {
        Options q;
        // Starts from a different value than the one expected (High for low, Low for the others),
        // so a parse that changed nothing would fail.
        q.quality = quality == engine::PictureQuality::Low ? engine::PictureQuality::High : engine::PictureQuality::Low;
        ASSERT_TRUE(engine::parseOptions(text, q, problem)) << problem;
        EXPECT_EQ(q.quality, quality) << text;
    }
    struct Bad {
        const char* text;
        const char* problem;
    };
    const Bad bad[] = {
        {"volume 20", "line 1: expected NAME = VALUE"},
        {"\nloudness = 3", "line 2: no option is named 'loudness'"},
        {"volume = 101", "line 1: volume: '101' is not a whole number from 0 to 100"},
        {"steering = 20", "steering: '20' is not a whole number from 50 to 150"},
        {"window = 100x100", "window: '100x100' is not a size WIDTHxHEIGHT from 320 to 16384 pixels a side"},
        {"vsync = yes", "vsync: 'yes' is not on or off"},
        {"quality = ultra", "quality: 'ultra' is not auto, low or high"},
        {"quality = High", "quality: 'High' is not auto, low or high"},
        {"volume = 3\nvolume = 4", "line 2: volume: given again (first on line 1)"},
    };
    for (const Bad& b : bad) {
        Options out;
        // None of the texts sets 7. In the last case the first line, volume = 3, is valid by
        // itself, yet out must keep 7: nothing is applied unless the whole text is accepted.
        out.volume = 7;
        EXPECT_FALSE(engine::parseOptions(b.text, out, problem)) << b.text;
        EXPECT_NE(problem.find(b.problem), std::string::npos) << problem;
        EXPECT_EQ(out.volume, 7) << "a bad file changes nothing";
    }
}

TEST(OptionsFile, ABadFileIsSetAsideAndTheDefaultsUsed) {
    testsupport::TempDir dir{"options"};
    const std::string path = dir.file("settings.ini");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(path) << "window = big\n";
    const engine::LoadedOptions loaded = engine::loadOptionsFile(path);
    EXPECT_EQ(loaded.options, Options{});
    EXPECT_NE(loaded.warning.find("line 1: window: 'big'"), std::string::npos) << loaded.warning;
    EXPECT_NE(loaded.warning.find("settings.ini.corrupt-"), std::string::npos) << loaded.warning;
    EXPECT_FALSE(std::filesystem::exists(path));
    int aside = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        aside += f.path().string().find(".corrupt-") != std::string::npos;
    // The bad file was renamed, not copied or deleted: its old name is free and exactly one
    // set-aside file exists.
    EXPECT_EQ(aside, 1);
    // No file at all is no warning.
    EXPECT_TRUE(engine::loadOptionsFile(dir.file("none.ini")).warning.empty());
}

// Three PlayerOptions objects share one file, each standing for a new run of the game.
TEST(OptionsFile, ThePlayersChangesAreSavedTheCommandLinesNever) {
    testsupport::TempDir dir{"options"};
    engine::Log log;
    const std::string path = dir.file("settings.ini");
    engine::PlayerOptions options(log, path);
    EXPECT_TRUE(options.load().empty());
    // Values as the command line would give them; std::nullopt stands for an option it did not
    // give.
    options.setOverrides({800, 450, true, std::nullopt, engine::PictureQuality::High});
    EXPECT_EQ(options.current().windowWidth, 800);
    EXPECT_EQ(options.current().quality, engine::PictureQuality::High);
    EXPECT_TRUE(options.current().fullscreen);
    options.setVolume(60);
    options.setFullscreen(false); // the player's choice replaces the command line's for the rest of the run
    // A key serves one action at a time, so giving S to the throttle empties the brake's second
    // slot.
    options.setBinding(Action::Throttle, engine::PlayerOptions::Slot::Key1, "S"); // S was the brake's
    EXPECT_EQ(options.current().binding(Action::Brake).key2, "");
    // Changing other options leaves the command line's width in force for this run.
    EXPECT_EQ(options.current().windowWidth, 800);
    EXPECT_FALSE(options.current().fullscreen);
    // Nothing was saved explicitly and the first object is still alive, so what is read here was
    // written by the setters themselves.
    engine::PlayerOptions next(log, path);
    EXPECT_TRUE(next.load().empty());
    EXPECT_EQ(next.current().volume, 60);
    // The first run had a width of 800 when its setters saved, but the file must not carry that
    // value over.
    EXPECT_EQ(next.current().windowWidth, 1280) << "--size is for one run";
    EXPECT_EQ(next.current().quality, engine::PictureQuality::Auto) << "--quality is for one run";
    next.setOverrides({std::nullopt, std::nullopt, std::nullopt, std::nullopt, engine::PictureQuality::Low});
    next.setQuality(engine::PictureQuality::High); // the player's choice replaces the command line's
    EXPECT_EQ(next.current().quality, engine::PictureQuality::High);
    engine::PlayerOptions third(log, path);
    EXPECT_TRUE(third.load().empty());
    // The file held Auto when the second run loaded it, so High can only come from that run's
    // setQuality call.
    EXPECT_EQ(third.current().quality, engine::PictureQuality::High);
    EXPECT_EQ(next.current().binding(Action::Throttle).key1, "S");
    // No temporary file is left beside the settings once saving is done.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

} // namespace
} // namespace storetest
