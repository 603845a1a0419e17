// The gameplay scene's panels fit every window a player drives in: the garage, the drive's HUD (with its gear
// hints and the frame-rate label), each panel a level can open over it and the options from the pause panel, at
// the smallest and common landscape sizes and in portrait, with every control and text on screen, none over
// another, and every text readable.
#include <algorithm>

#include "GameTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/OverlayPlace.h"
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

// The frame-rate label's box, sized generously for the game's font (its characters average half their size)
// and the plate drawn around it.
engine::Vec2 labelBox(const engine::OverlayLabel& label) {
    const float px = static_cast<float>(label.fontSize);
    return {0.6f * px * static_cast<float>(label.text.size()), 1.5f * px};
}

// Both gear hints can be up at once (the drive's from the start, the neutral one once parked), and F3 puts the
// frame rate over the HUD in the game's own large type: neither may hide a control. In portrait that type is
// wider than the window; what shows of it still keeps clear.
TEST(GameplayLayout, GearHintsAndTheFrameRateLeaveEveryControlFree) {
    GameWorld g;
    g.store.setInt("Carselect", 1);
    g.load("VelPlayMenu");
    g.seconds(3.5);
    ASSERT_TRUE(g.world->findPath("/Canvas/DrivePanel/Hints/DriveHand")->activeInHierarchy());
    g.world->findPath("/Canvas/DrivePanel/Hints/NeutralHand")->setActive(true);
    g.world->controls().set("fps", 1);
    g.frames(2);
    ASSERT_TRUE(g.world->findPath("/FrameRate/Overlay")->activeInHierarchy());
    for (const Size& size : kSizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" +
                     std::to_string(static_cast<int>(size.height)));
        const engine::Screen screen{size.width, size.height,
                                    g.ads.banner().visible ? engine::bannerStrip(size.width, size.height) : 0};
        for (const std::string& problem : engine::checkLayout(*g.world, screen, pedal)) ADD_FAILURE() << problem;
        const engine::Overlay overlay =
            engine::drawOverlay(*g.world, static_cast<int>(size.width), static_cast<int>(size.height));
        ASSERT_EQ(overlay.labels().size(), 1u);
        const engine::OverlayLabel& label = overlay.labels()[0];
        const engine::Vec2 asked(static_cast<float>(label.rect.x), static_cast<float>(label.rect.y));
        engine::UiTree tree;
        tree.gather(*g.world, screen, pedal);
        const engine::Vec2 box = labelBox(label);
        const engine::Vec2 at = engine::clearOverlayPlace(tree, screen, asked, box);
        EXPECT_GT(at.y, asked.y) << "the top left corner holds the HUD's first row";
        const engine::Vec2 seen(std::min(box.x, size.width - at.x), box.y); // portrait: it runs off the right
        for (const std::string& problem :
             engine::checkDrawnOver(*g.world, screen, engine::Rect{at, seen}, "the frame-rate label", pedal))
            ADD_FAILURE() << problem;
    }
}

} // namespace
} // namespace gametest
