// The synthesised sounds, and SoundSources played through SDL2_mixer into SDL's disk audio driver.
#include <filesystem>
#include <fstream>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/options/PlayerOptions.h"
#include "frontend/FrameStats.h"
#include "frontend/audio/AudioSync.h"
#include "frontend/audio/SoundSynth.h"
#include "vehiclekit/VehicleController.h"

namespace frontendtest {
namespace {

TEST(Sounds, EveryNamedSoundIsSynthesisedAndAudible) {
    for (const std::string& name : frontend::soundNames()) {
        frontend::SoundClip clip;
        ASSERT_TRUE(frontend::synthesise(name, clip)) << name;
        // The length is asserted first, so the peak is searched in a clip that really holds
        // samples.
        ASSERT_GT(clip.frames(), 1000u) << name;
        int peak = 0;
        for (auto s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << name << " is too quiet to hear";
    }
    frontend::SoundClip none;
    EXPECT_FALSE(frontend::synthesise("no_such_sound", none));
}

/// Bytes of the disk driver's output file, and whether the part from `from` on is all silence.
std::vector<char> readAll(const std::string& path) {
    // Binary mode keeps the raw samples unaltered. A file that cannot be opened gives an empty
    // vector, which the size checks in the tests then catch.
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A start at or past the end also counts as silent, so callers first assert that the file reaches
// far enough.
bool silentFrom(const std::vector<char>& bytes, size_t from) {
    for (size_t i = from; i < bytes.size(); ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// SDL's disk driver writes the mix to a file instead of a sound card, so the file's size at the
// moment of the pause splits the output into a part that must hold sound and a part that must not.
TEST(Sounds, ASourcePlaysUntilTheGlobalPauseSilencesIt) {
    const std::string out = freshDir("sound") + "/mix.raw";
    // SDL reads these variables when it opens the audio device, so they have to be set before
    // runWindowed.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    TestHost host;
    host.load("frontend_sound");
    size_t atPause = 0;
    auto start = frontend::FrameStats::Clock::now();
    host.step = [&](int, frontend::FrameContext&) {
        const double t = frontend::secondsSince(start);
        // The paused flag lets this branch run once, so atPause keeps the size from the first
        // frame after 0.6 s. The remaining time up to 1.4 s records what follows the pause.
        if (t > 0.6 && !host.world().audio().paused) {
            host.world().audio().paused = true;
            atPause = std::filesystem::file_size(out);
        }
        return t < 1.4;
    };
    frontend::WindowOptions options = testWindow(160, 90);
    options.mute = false;
    options.vsync = true;
    const int code = frontend::runWindowed(host, options);
    // Restored ahead of the assertions, because a failing ASSERT leaves the test at once and later
    // tests in this process would inherit the disk driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(code, 0);
    std::vector<char> bytes = readAll(out);
    ASSERT_GT(atPause, 4096u);
    EXPECT_FALSE(silentFrom(std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(atPause)), 0))
        << "the alarm was not heard before the pause";
    // Allow what was already queued to play out (a few buffers), then silence.
    const size_t queued = 4 * 1024 * 4;
    // The allowance is 16384 bytes, and at least 4096 more must follow it. With atPause at 100000
    // the file must exceed 120480 bytes, or the silence check would have too little to look at.
    ASSERT_GT(bytes.size(), atPause + queued + 4096);
    EXPECT_TRUE(silentFrom(bytes, atPause + queued)) << "sound went on after the global pause";
}

// Plays the same scene as the pause test, but with the player's volume at 0 from before the scene
// loads, so the whole recording must be silent.
TEST(Sounds, TheOptionsMasterVolumeIsOverEverySource) {
    const std::string out = freshDir("master-volume") + "/mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    TestHost host;
    engine::PlayerOptions options(host.log(), "");
    options.setVolume(0);
    host.world().setSubsystem(&options);
    host.load("frontend_sound");
    const auto start = frontend::FrameStats::Clock::now();
    host.step = [&](int, frontend::FrameContext&) { return frontend::secondsSince(start) < 0.8; };
    frontend::WindowOptions window = testWindow(160, 90);
    window.mute = false;
    window.vsync = true;
    const int code = frontend::runWindowed(host, window);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(code, 0);
    const std::vector<char> bytes = readAll(out);
    // An empty recording would pass as silent, so this first proves that the mixer wrote
    // something.
    ASSERT_GT(bytes.size(), 4096u);
    EXPECT_TRUE(silentFrom(bytes, 0)) << "the alarm played through a master volume of 0";
}

// The totals are seconds summed over the run and the line prints milliseconds per frame: 0.12 s of
// simulation over 120 frames is 1.00 ms.
TEST(Bench, TheLineGivesTheRateAndTheAveragePartsOfAFrame) {
    frontend::FrameTimes totals{.simulation = 0.12, .scripts = 0.24, .ui = 0.06, .drawing = 1.2};
    totals.shadow = 0.12, totals.scene = 0.6, totals.sky = 0.06, totals.uiDrawing = 0.3;
    // "Other" is the drawing time no pass accounts for: 1.2 - (0.12 + 0.6 + 0.06 + 0.3) = 0.12 s,
    // or 1.00 ms a frame. The case after it has zero frames and zero seconds: the rate prints as
    // 0, the 1 s of shadow as 1000.00 ms, and the rest stops at 0.
    EXPECT_EQ(frontend::FrameStats::format(120, 2.0, totals, 2.4),
              "120 frames: 60.0 fps (simulation 1.00 ms, scripts 2.00 ms, UI 0.50 ms, drawing 10.00 ms: shadow "
              "1.00, scene 5.00, sky 0.50, UI 2.50, other 1.00 ms per frame; CPU 20.00 ms per frame)");
    // Passes not timed (or timed over their frame's total by the clock's grain) leave no negative rest.
    EXPECT_EQ(frontend::FrameStats::format(0, 0, frontend::FrameTimes{.shadow = 1}, 0),
              "0 frames: 0.0 fps (simulation 0.00 ms, scripts 0.00 ms, UI 0.00 ms, drawing 0.00 ms: shadow "
              "1000.00, scene 0.00, sky 0.00, UI 0.00, other 0.00 ms per frame; CPU 0.00 ms per frame)");
}

} // namespace
} // namespace frontendtest

namespace frontendtest {
namespace {

// Three sources separate the conditions: an engine clip on a child of the car, another clip on
// that same child, and an engine clip on an object outside the car. Only the first may follow the
// rpm.
TEST(Sounds, TheEngineNoteFollowsTheCarsRpm) {
    TestHost host;
    engine::World& world = host.world();
    engine::GameObject& car = world.createObject("Car");
    auto& controller = car.addComponent<vehiclekit::VehicleController>();
    engine::GameObject& bonnet = world.createObject("Bonnet", &car);
    auto& engineNote = bonnet.addComponent<engine::AudioSource>();
    engineNote.clip = "engine";
    auto& horn = bonnet.addComponent<engine::AudioSource>();
    horn.clip = "click";
    horn.setPitch(1.5f);
    auto& loose = world.createObject("Radio").addComponent<engine::AudioSource>();
    loose.clip = "engine";
    loose.setPitch(0.5f);

    // Twice the rpm the clip stands for should double its playback rate.
    controller.engineRpm = 2 * engine::AudioSource::kEngineClipRpm;
    world.frame(0.02); // one physics step: the car tunes its note
    EXPECT_FLOAT_EQ(frontend::playbackRate(engineNote), 2);
    // No frame runs between this and the next check, so the rate must combine the current pitch
    // with the scale left by the last step: 0.5 * 2 = 1.
    engineNote.setPitch(0.5f); // a script's own pitch still scales the note
    EXPECT_FLOAT_EQ(frontend::playbackRate(engineNote), 1);
    EXPECT_FLOAT_EQ(frontend::playbackRate(horn), 1.5f) << "only the engine clip follows the rpm";
    EXPECT_FLOAT_EQ(frontend::playbackRate(loose), 0.5f) << "an engine clip on no car keeps its pitch";

    controller.engineRpm = 100 * engine::AudioSource::kEngineClipRpm;
    world.frame(0.02);
    // A ratio of 100 is held at 3. The scale is read directly because the source's own pitch is
    // still 0.5 and would be mixed into playbackRate.
    EXPECT_FLOAT_EQ(engineNote.pitchScale(), 3) << "the note stays within 0.3 to 3 times its pitch";
}

} // namespace
} // namespace frontendtest
