// The biggest jump of the first level of each mode with a jump (Deadly Tracks 1 has none; its 2 has), in the
// gameplay scene as a player drives it: the car comes down on its wheels, unharmed and without a fall, in at
// least 9 of 10 seeded runs, each with a car the seed picks from the garage's 27.
#include <random>
#include <string>

#include "GameTestSupport.h"
#include "engine/ui/Slider.h"
#include "game/autopilot/Autopilot.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"
#include "game/vehicle/player_Car.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace gametest {
namespace {

/// m along the route just past where the level's longest jump comes down; 0 when it has no jump.
float pastTheBiggestLanding(const game::LevelRoute& route) {
    float longest = 0, past = 0;
    for (const game::RouteJump& jump : route.jumps) {
        const float gap = route.points[jump.landing].distance - route.points[jump.lip].distance;
        if (gap > longest) {
            longest = gap;
            past = route.points[jump.landing].distance + 25;
        }
    }
    return past;
}

/// One drive of mode's level with car, up to just past its biggest landing; "" when the car came down on its
/// wheels, else what happened.
std::string landingOf(int mode, int level, int car) {
    GameWorld g;
    for (auto [key, value] : {std::pair<const char*, int>{"First", 1},
                              {"Carselect", 1},
                              {"MNum", car},
                              {"mode", mode},
                              {"level_number", level}})
        g.store.setInt(key, value);
    g.load("VelPlayMenu");
    auto& ui = g.first<game::VelPlayUI>();
    auto& autopilot = g.first<game::Autopilot>();
    for (int i = 0; i < 600 && !(ui.startpanel && ui.startpanel->activeInHierarchy()); ++i) g.frames(1);
    const auto* track = g.world->findObjectOfType<game::TrackLevel>();
    if (!track || !track->layout()) return "no level to drive";
    const float past = pastTheBiggestLanding(track->layout()->route);
    if (past == 0) return track->layout()->name + " has no jump";
    g.world->controls().set("autopilot", 1);
    for (int i = 0; i < 60 * 120 && autopilot.progress < past && autopilot.resets == 0 && ui.fail == 0; ++i)
        g.frames(1);
    const engine::GameObject& body = *ui.CarModle[static_cast<std::size_t>(car)];
    const auto& controller = *body.getComponent<vehiclekit::VehicleController>();
    bool onWheels = body.up().y > 0.9f;
    for (const auto* wheel : controller.wheels()) onWheels = onWheels && wheel->isGrounded;
    const float health = body.getComponent<game::player_Car>()->carhealth->value();
    if (autopilot.resets > 0 || ui.fail > 0) return "fell (" + autopilot.doing + ")";
    if (autopilot.progress < past) return "never got past the landing (" + autopilot.doing + ")";
    if (!onWheels) return "not on its wheels";
    if (health <= 1) return "wrecked";
    return "";
}

TEST(FirstLevelLanding, ACarComesDownFromTheBiggestRampOnItsWheelsInNineOfTenRuns) {
    const std::pair<int, int> levels[] = {{0, 0}, {1, 0}, {2, 1}}; // (mode, level index)
    for (auto [mode, level] : levels) {
        int landed = 0;
        std::string missed;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            std::mt19937 random(seed * 3 + static_cast<unsigned>(mode));
            const int car = std::uniform_int_distribution<int>(0, 26)(random);
            const std::string what = landingOf(mode, level, car);
            if (what.empty()) ++landed;
            else missed += " car " + std::to_string(car) + ": " + what + ";";
        }
        EXPECT_GE(landed, 9) << "mode " << mode << " level " << level + 1 << ", missed:" << missed;
    }
}

} // namespace
} // namespace gametest
