// Frame time and the fixed physics step: clamping, scaling, the accumulator and its cap.
#include <cmath>
#include <limits>

#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

/// Stands in for physics: counts the steps and what each one saw.
struct StepCounter : StepSystem {
    explicit StepCounter(World& w) : world(w) {}
    // Reads the world's delta from inside the step, because outside a step the same getter gives
    // the frame's delta instead.
    void step(double seconds) override {
        ++steps;
        lastSeconds = seconds;
        lastDelta = world.time().deltaTime();
    }
    World& world;
    int steps = 0;
    double lastSeconds = 0;
    float lastDelta = 0;
};

class FrameTime : public WorldTest {
protected:
    FrameTime() { world.addStepSystem(&counter); }
    // The world belongs to the base class and outlives the counter, so the counter has to be taken
    // out before it is destroyed.
    ~FrameTime() override { world.removeStepSystem(&counter); }
    StepCounter counter{world};
};

TEST_F(FrameTime, FixedStepsComeFromTheAccumulator) {
    struct Case {
        double frame; ///< real s per frame
        float scale;
        int frames, steps;
        const char* why;
    };
    // A step is 0.02 s of game time. A 0.25 s frame holds 12.5 steps, of which 8 run; ten such
    // frames would be due 125 and run 80. At scale 0.001, 1199 frames feed in about 0.01998 s,
    // just short of a step, and the next frame completes it.
    const Case cases[] = {
        {1.0 / 60, 1, 60, 50, "one second at 60 fps is 50 steps"},
        {0.1, 1, 1, 5, "a long frame runs several steps"},
        {0.25, 1, 1, 8, "12.5 steps are due but a frame runs at most 8"},
        {1.0, 1, 1, 8, "a second-long frame is clamped to 0.25 s, then capped"},
        {0.25, 1, 10, 80, "the cap holds frame after frame"},
        {0.02, 0.5f, 100, 50, "half speed feeds in half the game time"},
        {1.0 / 60, 0.001f, 1199, 0, "slow motion: not yet 20 s of real time"},
        {1.0 / 60, 0.001f, 1200, 1, "one step per 20 s of real time"},
        {1.0 / 60, 0.001f, 3600, 3, ""},
        {1.0 / 60, 0, 600, 0, "no steps while time stands still"},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with an empty accumulator; a remainder carried over
        // from the previous case would shift the counts.
        World fresh(types, Services{log, store, platform});
        StepCounter freshCounter(fresh);
        fresh.addStepSystem(&freshCounter);
        fresh.time().setTimeScale(c.scale);
        int mostInOneFrame = 0;
        for (int i = 0; i < c.frames; ++i) {
            const int before = freshCounter.steps;
            fresh.frame(c.frame);
            // The total alone would not show a breach of the cap, as 12 steps in one frame and 4
            // in the next also average 8.
            mostInOneFrame = std::max(mostInOneFrame, freshCounter.steps - before);
        }
        EXPECT_EQ(freshCounter.steps, c.steps)
            << c.why << " (" << c.frames << " frames of " << c.frame << " s at " << c.scale << ")";
        EXPECT_LE(mostInOneFrame, engine::Time::kMaxStepsPerFrame);
        // The counter is declared after the world and so is destroyed before it; without this the
        // world would be left holding a pointer to a dead counter.
        fresh.removeStepSystem(&freshCounter);
    }
}

TEST_F(FrameTime, InsideAStepDeltaTimeIsTheStepLength) {
    Probe& p = probe(make("Body"), "B");
    world.time().setTimeScale(0.5f);
    // Each frame feeds in 0.05 s of game time, or 2.5 steps, so the frame delta and the step
    // length differ and cannot be confused in the checks.
    frames(10, 0.1);
    EXPECT_GT(counter.steps, 0);
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
    EXPECT_DOUBLE_EQ(counter.lastSeconds, 0.02);
    EXPECT_FLOAT_EQ(p.lastFixedDelta, 0.02f) << "whatever the time scale";
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.05f) << "outside a step: the scaled frame delta";
    EXPECT_FALSE(world.time().inFixedStep());
}

TEST_F(FrameTime, ScaledAndUnscaledDeltasAndFrameCount) {
    world.time().setTimeScale(0.5f);
    frames(10, 0.1);
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), 0.1f);
    // Ten frames of 0.1 s make 1 s of real time and, at half speed, 0.5 s of game time.
    EXPECT_NEAR(world.time().time(), 0.5, 1e-9);
    EXPECT_NEAR(world.time().unscaledTime(), 1.0, 1e-9);
    EXPECT_EQ(world.time().frameCount(), 10u);

    frames(1, 3.0);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), 0.25f) << "a long real frame is clamped";
    // The clamp comes before the scale: 3 s becomes 0.25 s and then 0.125 s. Scaling first would
    // give 1.5 s, clamped to 0.25 s.
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.125f);
    frames(1, -1.0);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), 0.0f) << "time never runs backwards";
}

TEST_F(FrameTime, TimeScaleSurvivesSceneLoads) {
    // Adds no objects at all; an empty scene that reports no problem still counts as a successful
    // load.
    scenes.scenes["level"] = [](World&, std::vector<std::unique_ptr<GameObject>>&, std::vector<Diagnostic>&) {
        return true;
    };
    world.time().setTimeScale(0.25f);
    ASSERT_TRUE(world.loadSceneNow("level"));
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.25f);
    world.loadScene("level");
    frames(1);
    // Proves that the queued load really took place, so that the check after it is not just
    // reading the state left by the first.
    EXPECT_EQ(world.scenesLoaded(), 2u);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.25f);
}

TEST_F(FrameTime, UnusableTimeScalesStopTimeAndDoNotPoisonIt) {
    // NaN needs its own case: every ordering comparison with it is false, so a plain test for
    // below zero lets it through, and once added to the clock it would stay there for good.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {-2.0f, nan}) {
        world.time().setTimeScale(bad);
        EXPECT_EQ(world.time().timeScale(), 0.0f) << bad;
        const double before = world.time().time();
        frames(5);
        // Compared exactly, since a stopped clock must not drift even by a rounding error.
        EXPECT_EQ(world.time().time(), before) << bad;
    }
    world.time().setTimeScale(1);
    // The frames at bad scales must leave nothing in the accumulator either: one second at normal
    // speed then gives 50 more steps, no more and no fewer.
    const int stepsBefore = counter.steps;
    frames(60);
    EXPECT_TRUE(std::isfinite(world.time().time()));
    EXPECT_NEAR(world.time().time(), 1.0, 1e-6);
    EXPECT_EQ(counter.steps - stepsBefore, 50);
}

} // namespace
} // namespace enginetest
