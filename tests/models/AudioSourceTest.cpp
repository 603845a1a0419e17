// The audio source model as scripts drive it and the front end reads it.
#include "engine/audio/AudioSource.h"

#include "tests/models/ModelWorld.h"

namespace modeltest {
namespace {

// Drives an audio source through its methods, its reflected fields and the activation of its
// object, then checks the state and counters that a front end would follow. source() sets the
// fields before installing the object, so playOnAwake has already acted when it returns, and car
// keeps the object for switching it on and off. The play count tells one start from another, and
// notifyEnded takes it to say which play has finished.
class AudioSourceTest : public ModelWorld {
protected:
    AudioSource& source(std::vector<std::pair<std::string, Value>> fields) {
        auto built = detached("Car");
        auto& s = add<AudioSource>(*built, std::move(fields));
        // Moving the unique_ptr does not move the object it owns, so s stays valid after the
        // install.
        car = &install(std::move(built));
        return s;
    }
    GameObject* car = nullptr;
};

TEST_F(AudioSourceTest, VolumeAndPitchClampFromCodeAndFromSceneFields) {
    struct Case {
        float given, volume, pitch;
    };
    // One input serves both settings: volume is kept within 0 to 1 and pitch within 0 to 3.
    const Case cases[] = {
        {-0.5f, 0, 0},      // below the range
        {0.3f, 0.3f, 0.3f}, // inside
        {1.7f, 1, 1.7f},    // above the volume range, inside the pitch range
        {9, 1, 3},          // above both
    };
    auto& s = source({{"clip", Value(std::string("engine"))}});
    const TypeInfo& type = s.type();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        s.setVolume(c.given);
        s.setPitch(c.given);
        EXPECT_FLOAT_EQ(s.volume(), c.volume);
        EXPECT_FLOAT_EQ(s.pitch(), c.pitch);
        // Puts a different value in place first, so the checks below can't pass on what setVolume
        // left behind.
        s.setVolume(0.5f);
        type.field("volume")->set(s, Value(c.given));
        EXPECT_FLOAT_EQ(s.volume(), c.volume);
        EXPECT_FLOAT_EQ(type.field("volume")->get(s).as<float>(), c.volume);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivationAndDeactivationStops) {
    auto& s =
        source({{"clip", Value(std::string("drive_music"))}, {"loop", Value(true)}, {"playOnAwake", Value(true)}});
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playCount(), 1u);

    car->setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.state(), AudioSource::State::Stopped);
    // Lets time pass so that the second start has a later start time than the first.
    run(1);
    car->setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playCount(), 2u); // a fresh start the front end can tell from the first
    EXPECT_DOUBLE_EQ(s.startTime(), world.time().unscaledTime());

    // Disabling the component alone acts like deactivating its object, and enabling it counts as
    // another start.
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.setEnabled(true);
    EXPECT_EQ(s.playCount(), 3u);
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeOrWhileInactiveNothingPlays) {
    auto& s = source({{"clip", Value(std::string("click"))}});
    EXPECT_FALSE(s.isPlaying());
    car->setActive(false);
    // Requests made while inactive are dropped, not kept for later: the source is still silent
    // after it is activated again.
    s.play();
    s.playOneShot("coin");
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.playCount(), 0u);
    EXPECT_TRUE(s.oneShots().empty());
    car->setActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsAndPlayStartsOverAndOnlyTheCurrentPlayCanEnd) {
    auto& s = source({{"clip", Value(std::string("alarm"))}});
    world.time().setTimeScale(0.25f); // audio keeps real time
    run(1);
    s.play();
    // One real second is only 0.25 s of game time here, so 1.0 shows that the start time ignores
    // the time scale.
    EXPECT_NEAR(s.startTime(), 1.0, 1e-9);
    const std::uint64_t first = s.playCount();

    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.state(), AudioSource::State::Paused);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playCount(), first); // resumed, not restarted

    s.play();
    s.notifyEnded(first); // the end of the earlier play arrives late: the new one goes on
    EXPECT_TRUE(s.isPlaying());
    s.notifyEnded(s.playCount());
    EXPECT_FALSE(s.isPlaying());

    s.stop();
    s.unPause(); // nothing to resume after a stop
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipIgnoresEndReports) {
    auto& s = source({{"clip", Value(std::string("engine"))}, {"loop", Value(true)}});
    s.play();
    // The count matches the current play, so looping is the only reason the report has no effect.
    s.notifyEnded(s.playCount());
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsKeepTheLatestWithAscendingSerialsAndScaledVolume) {
    auto& s = source({{"clip", Value(std::string("engine"))}, {"volume", Value(0.5f)}});
    // Serials start at 1, so after 20 shots the kept ones run from 5 to 20 and the oldest four are
    // gone. The last has i = 19, which is odd, hence coin.
    for (int i = 0; i < 20; ++i) s.playOneShot(i % 2 ? "coin" : "click", 1.5f);
    ASSERT_EQ(s.oneShots().size(), AudioSource::kOneShotMemory);
    EXPECT_EQ(s.oneShots().front().serial, 5u);
    EXPECT_EQ(s.oneShots().back().serial, 20u);
    EXPECT_EQ(s.oneShots().back().clip, "coin");
    // The source's 0.5 times the shot's own 1.5; the factor may exceed 1.
    EXPECT_FLOAT_EQ(s.oneShots().back().volume, 0.75f);
    EXPECT_FALSE(s.isPlaying()); // one-shots leave the source's own clip alone
}

} // namespace
} // namespace modeltest
