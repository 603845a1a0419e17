// The gameplay scene's panels fit every window a player drives in: the garage, the drive's HUD, each panel a
// level can open over it and the options from the pause panel, at the smallest and common landscape sizes and
// in portrait, with every control and text on screen, none over another, and every text readable.
#include "GameTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutCheck.h"
#include "vehiclekit/PedalControl.h"

namespace gametest {
namespace {

struct Panel {
    const char* name;
    bool garage;      ///< the first drive's garage, else a drive straight away
    const char* open; ///< a panel the level opens over the drive, or nullptr
    const char* then; ///< a button pressed on it, or nullptr
};

const Panel kPanels[] = {
    {"garage", true, nullptr, nullptr},
    {"drive", false, nullptr, nullptr},
    {"pause", false, "/Canvas/Pause_Panel", nullptr},
    {"options from the pause", false, "/Canvas/Pause_Panel", "/Canvas/Pause_Panel/Box/Options"},
    {"revive offer", false, "/Canvas/RevivePanel", nullptr},
    {"level failed", false, "/Canvas/Fail_Panel", nullptr},
    {"score bars", false, "/Canvas/PointsPanel", nullptr},
    {"level complete", false, "/Canvas/Succsess Panel", nullptr},
};

struct Size {
    float width, height;
};
const Size kSizes[] = {{640, 360}, {1280, 720}, {1920, 1080}, {720, 1280}};

bool pedal(const engine::Component& c) { return dynamic_cast<const vehiclekit::PedalControl*>(&c) != nullptr; }

TEST(GameplayLayout, EveryPanelFitsSmallCommonAndPortraitWindows) {
    for (const Panel& panel : kPanels) {
        GameWorld g;
        g.store.setInt("Carselect", panel.garage ? 0 : 1);
        g.load("VelPlayMenu");
        g.seconds(3.5); // past the slow-motion start
        ASSERT_TRUE(g.world->findPath(panel.garage ? "/Canvas/GaragePanel" : "/Canvas/DrivePanel")->activeInHierarchy())
            << panel.name;
        if (panel.open) g.world->findPath(panel.open)->setActive(true);
        if (panel.then) {
            ASSERT_TRUE(g.world->findPath(panel.then)->getComponent<engine::Button>()->click()) << panel.name;
        }
        g.frames(2);
        for (const Size& size : kSizes) {
            SCOPED_TRACE(std::string(panel.name) + " at " + std::to_string(static_cast<int>(size.width)) + "x" +
                         std::to_string(static_cast<int>(size.height)));
            const engine::Screen screen{size.width, size.height,
                                        g.ads.banner().visible ? engine::bannerStrip(size.width, size.height) : 0};
            for (const std::string& problem : engine::checkLayout(*g.world, screen, pedal)) ADD_FAILURE() << problem;
        }
    }
}

} // namespace
} // namespace gametest
