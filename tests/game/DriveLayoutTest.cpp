// The drive's heads-up display fits every window a player drives in: the gameplay scene's drive panel once a
// drive has started, and the proving ground's, at the smallest and common landscape sizes and in portrait,
// with every control and text on screen, none over another, and every text readable.
#include "GameTestSupport.h"
#include "engine/ui/LayoutCheck.h"
#include "game/gameplay/VelPlayUI.h"

namespace gametest {
namespace {

struct Size {
    float width, height;
};
const Size kSizes[] = {{640, 360}, {1280, 720}, {1920, 1080}, {720, 1280}};

void expectFits(GameWorld& g, const std::string& what) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(what + " at " + std::to_string(static_cast<int>(size.width)) + "x" +
                     std::to_string(static_cast<int>(size.height)));
        for (const std::string& problem : engine::checkLayout(*g.world, engine::Screen{size.width, size.height, 0}))
            ADD_FAILURE() << problem;
    }
}

TEST(DriveLayout, TheDrivePanelWithItsSpeedAndGearReadoutFitsEveryWindow) {
    GameWorld g;
    g.store.setInt("First", 1);
    g.load("VelPlayMenu");
    g.first<game::VelPlayUI>().ModleSelctionBtn();
    g.frames(400); // past the slow-motion start: the drive's own panel
    ASSERT_TRUE(g.world->findPath("/Canvas/DrivePanel/SpeedReadout")->activeInHierarchy());
    expectFits(g, "the gameplay scene");

    GameWorld proving;
    proving.load("ProvingGround");
    proving.frames(2);
    expectFits(proving, "the proving ground");
}

} // namespace
} // namespace gametest
