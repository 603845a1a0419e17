// The particle model: what it releases, how particles move and age, and that a run repeats exactly.
#include "engine/render/ParticleEmitter.h"

#include "tests/models/ModelWorld.h"

namespace modeltest {
namespace {

using Fields = std::vector<std::pair<std::string, Value>>;

class ParticleEmitterTest : public ModelWorld {
protected:
    /// An emitter on a root object of its own, installed and running.
    ParticleEmitter& emitter(const std::string& name, Fields fields) {
        auto root = detached(name);
        auto& e = add<ParticleEmitter>(*root, std::move(fields));
        install(std::move(root));
        return e;
    }
};

TEST_F(ParticleEmitterTest, AStreamReleasesItsRateAndEachParticleLivesItsLifetime) {
    auto& e = emitter("Smoke", {{"rate", Value(30.0f)}, {"lifetime", Value(0.5f)}, {"lifetimeJitter", Value(0.0f)}});
    run(0.25);
    EXPECT_NEAR(static_cast<int>(e.particles().size()), 7, 1); // 30/s for a quarter second, none dead yet
    run(2);
    // Steady state: half a second's worth alive, none older than its life.
    EXPECT_NEAR(static_cast<int>(e.particles().size()), 15, 1);
    for (const Particle& p : e.particles()) EXPECT_LT(p.age, p.life);
    e.stop();
    run(0.6);
    EXPECT_TRUE(e.particles().empty());
}

TEST_F(ParticleEmitterTest, BurstsReleaseAtOnceUpToTheLimitAndAnInactiveEmitterReleasesNothing) {
    auto& e =
        emitter("Confetti",
                {{"rate", Value(0.0f)}, {"burst", Value(50)}, {"maxParticles", Value(80)}, {"emitting", Value(false)}});
    run(0.1);
    EXPECT_TRUE(e.particles().empty()); // not emitting, no rate: nothing until asked
    e.play();
    EXPECT_EQ(e.particles().size(), 50u);
    e.burstNow();
    EXPECT_EQ(e.particles().size(), 80u); // the second burst stops at maxParticles
    e.gameObject().setActive(false);
    EXPECT_TRUE(e.particles().empty()); // an emitter that goes away takes its particles with it
    e.emit(10);
    EXPECT_TRUE(e.particles().empty());
}

TEST_F(ParticleEmitterTest, TheSameSeedRepeatsExactlyAndAnotherSeedDiffers) {
    const Fields fields{{"preset", Value(std::string("sparks"))}, {"seed", Value(7)}};
    auto& a = emitter("A", fields);
    auto& b = emitter("B", fields);
    auto& c = emitter("C", {{"preset", Value(std::string("sparks"))}, {"seed", Value(8)}});
    run(0.5);
    ASSERT_FALSE(a.particles().empty());
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position) << i;
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity) << i;
    }
    EXPECT_NE(a.particles()[0].velocity, c.particles()[0].velocity);
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesStayBehindAMovingEmitterAndLocalOnesTravelWithIt) {
    const Fields still{{"rate", Value(0.0f)},  {"burst", Value(20)},    {"emitting", Value(false)},
                       {"speed", Value(0.0f)}, {"radius", Value(0.0f)}, {"lifetime", Value(5.0f)}};
    Fields local = still;
    local.emplace_back("worldSpace", Value(false));
    auto& inWorld = emitter("World", still);
    auto& attached = emitter("Local", local);
    inWorld.play();
    attached.play();
    inWorld.gameObject().setLocalPosition(Vec3(10, 0, 0));
    attached.gameObject().setLocalPosition(Vec3(10, 0, 0));
    run(0.1);
    EXPECT_NEAR(inWorld.particles()[0].position.x, 0, 1e-4);  // where they were released, in the world
    EXPECT_NEAR(attached.particles()[0].position.x, 0, 1e-4); // at the emitter, in its own axes
}

TEST_F(ParticleEmitterTest, GravityPullsDragSlowsAndSlowMotionSlowsTheWholeSimulation) {
    const Fields falling{{"rate", Value(0.0f)},  {"burst", Value(1)},      {"emitting", Value(false)},
                         {"speed", Value(0.0f)}, {"gravity", Value(1.0f)}, {"lifetime", Value(10.0f)}};
    auto& normal = emitter("Normal", falling);
    normal.play();
    run(1);
    EXPECT_NEAR(normal.particles()[0].velocity.y, -9.81f, 0.3f);
    EXPECT_NEAR(normal.particles()[0].position.y, -4.9f, 0.3f);

    Fields dragged = falling;
    dragged.emplace_back("drag", Value(2.0f));
    auto& slowed = emitter("Dragged", dragged);
    slowed.play();
    world.time().setTimeScale(0.5f);
    run(1);
    // Half a second of game time, in which drag (2/s) holds the fall to 4.9 (1 - e^-1) m/s, not free fall's 4.9.
    EXPECT_NEAR(slowed.particles()[0].age, 0.5f, 0.02f);
    EXPECT_NEAR(slowed.particles()[0].velocity.y, -4.905f * (1 - std::exp(-1.0f)), 0.15f);
}

TEST_F(ParticleEmitterTest, ColourAndSizeRunOverLifeAndFadeAtBothEnds) {
    auto& e = emitter("Fade", {{"sizeStart", Value(1.0f)},
                               {"sizeEnd", Value(3.0f)},
                               {"colourStart", Value(Colour{1, 0, 0, 1})},
                               {"colourEnd", Value(Colour{0, 0, 1, 1})}});
    Particle p;
    p.life = 2;
    p.scale = 1;
    struct Row {
        float age, size, red, blue, alpha;
    };
    for (const Row& r : {Row{0, 1, 1, 0, 0},                   // just released: faded in from nothing
                         Row{1, 2, 0.5f, 0.5f, 1},             // mid-life: halfway, fully visible
                         Row{1.8f, 2.8f, 0.1f, 0.9f, 0.5f}}) { // the last fifth fades out
        p.age = r.age;
        const Colour c = e.colourOf(p);
        EXPECT_NEAR(e.sizeOf(p), r.size, 1e-4) << r.age;
        EXPECT_NEAR(c.r, r.red, 1e-4) << r.age;
        EXPECT_NEAR(c.b, r.blue, 1e-4) << r.age;
        EXPECT_NEAR(c.a, r.alpha, 1e-3) << r.age;
    }
}

TEST_F(ParticleEmitterTest, APresetSetsEveryFieldAndLaterFieldsChangeIt) {
    auto& e = emitter("Dust", {{"preset", Value(std::string("dust"))}, {"rate", Value(40.0f)}});
    const ParticleSettings& dust = findParticlePreset("dust")->settings;
    EXPECT_EQ(e.rate, 40);
    EXPECT_EQ(e.lifetime, dust.lifetime);
    EXPECT_EQ(e.sprite, dust.sprite);
    for (const ParticlePreset& p : particlePresets()) {
        EXPECT_GT(p.settings.maxParticles, 0) << p.name;
        EXPECT_TRUE(p.settings.rate > 0 || p.settings.burst > 0) << p.name << " releases nothing";
    }
}

TEST_F(ParticleEmitterTest, UnknownPresetsAndSpritesAreReportedOnTheirFields) {
    auto root = detached("Bad");
    auto& e =
        add<ParticleEmitter>(*root, {{"preset", Value(std::string("smoke"))}, {"sprite", Value(std::string("star"))}});
    const auto problems = e.type().validate(e);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].field, "preset");
    EXPECT_EQ(problems[0].message, "unknown preset 'smoke' (" + particlePresetNames() + ")");
    EXPECT_EQ(problems[1].field, "sprite");
    EXPECT_EQ(problems[1].message, "unknown sprite 'star' (soft, glow, spark, flake)");
    EXPECT_EQ(e.sprite, ParticleSprite::Soft); // unchanged by the bad name
}

} // namespace
} // namespace modeltest
