// Every car of the garage over the launch ramps of the narrowest beams (Impossible Tracks 15, beams 3.1 m
// wide): the autopilot drives it from the start to the bay without a fall, and no ramp pushes a car sideways
// or turns it on the way up to its lip. A ramp whose slope collided as its two triangles threw cars off
// their line at the seam (up to 4.4 m/s sideways and 20 degrees of turn) and off the beam beyond it.
#include <cmath>
#include <cstdio>

#include "GameTestSupport.h"
#include "game/autopilot/Autopilot.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"
#include "physics/Rigidbody.h"

namespace gametest {
namespace {

/// A car on one ramp: its sideways speed and heading in the ramp's frame when it got on and when last on it.
struct Crossing {
    bool on = false;
    float sidewaysIn = 0, headingIn = 0, sidewaysOut = 0, headingOut = 0;
};

/// Watches the car over every ramp of a level and keeps the worst change of sideways speed (m/s) and heading
/// (degrees) between getting on a ramp and leaving it.
class RampWatch {
public:
    RampWatch(const game::TrackLevel& track, engine::GameObject& car) : m_level(track.gameObject()), m_car(car) {
        for (const game::TrackPart& part : track.layout()->parts)
            if (part.shape == game::PartShape::Ramp) m_ramps.push_back(&part);
        m_crossings.resize(m_ramps.size());
    }

    void step() {
        const auto* body = m_car.getComponent<physics::Rigidbody>();
        for (std::size_t i = 0; i < m_ramps.size(); ++i) {
            const game::TrackPart& ramp = *m_ramps[i];
            const engine::Quat turn = glm::inverse(m_level.rotation() * ramp.rotation);
            const engine::Vec3 at = turn * (m_car.position() - m_level.transformPoint(ramp.position));
            const engine::Vec3 half = ramp.size * 0.5f;
            const bool on =
                std::abs(at.z) < half.z && std::abs(at.x) < half.x + 1 && at.y > -half.y && at.y < half.y + 2.5f;
            const engine::Vec3 forward = turn * (m_car.rotation() * engine::kForward);
            const float sideways = (turn * body->velocity()).x, heading = std::atan2(forward.x, forward.z) * 57.2958f;
            Crossing& c = m_crossings[i];
            if (on && !c.on) c.sidewaysIn = sideways, c.headingIn = heading;
            if (on) c.sidewaysOut = sideways, c.headingOut = heading;
            if (!on && c.on) {
                ++crossings;
                worstSideways = std::max(worstSideways, std::abs(c.sidewaysOut - c.sidewaysIn));
                worstTurn = std::max(worstTurn, std::abs(c.headingOut - c.headingIn));
            }
            c.on = on;
        }
    }

    int crossings = 0;
    float worstSideways = 0, worstTurn = 0;

private:
    const engine::GameObject& m_level;
    engine::GameObject& m_car;
    std::vector<const game::TrackPart*> m_ramps;
    std::vector<Crossing> m_crossings;
};

TEST(LaunchRamps, EveryCarCrossesTheKickersOntoTheNarrowestBeamsOnItsLine) {
    float worstSideways = 0, worstTurn = 0;
    for (int car = 0; car < 27; ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        GameWorld g;
        for (auto [key, value] : {std::pair<const char*, int>{"First", 1},
                                  {"Carselect", 1},
                                  {"MNum", car},
                                  {"mode", 1},
                                  {"level_number", 14}})
            g.store.setInt(key, value);
        g.store.setInt("car" + std::to_string(car), 1);
        g.load("VelPlayMenu");
        auto& autopilot = g.first<game::Autopilot>();
        autopilot.engaged = true;
        const auto& track = g.component<game::TrackLevel>("/Levels/ImpossibleTracks/Level15");
        ASSERT_TRUE(track.layout());
        RampWatch watch(track, g.at("/Cars/Car" + std::to_string(car)));
        for (int frame = 0; frame < 60 * 150 && !autopilot.arrived && !autopilot.gaveUp; ++frame) {
            g.frames(1);
            watch.step();
        }
        EXPECT_TRUE(autopilot.arrived);
        EXPECT_EQ(autopilot.resets, 0);
        EXPECT_GE(watch.crossings, 4); // the level's four kickers
        EXPECT_LT(watch.worstSideways, 0.5f) << "m/s sideways gained on a ramp";
        EXPECT_LT(watch.worstTurn, 2.0f) << "degrees turned on a ramp";
        worstSideways = std::max(worstSideways, watch.worstSideways);
        worstTurn = std::max(worstTurn, watch.worstTurn);
    }
    std::printf("worst over a ramp: %.3f m/s sideways, %.2f degrees of turn\n", worstSideways, worstTurn);
}

} // namespace
} // namespace gametest
