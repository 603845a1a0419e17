// The menu fits every window a player opens it in: each of its panels, at the smallest and common landscape
// sizes and in portrait, with every control and text on screen, none over another, and every text readable;
// a banner ad keeps its strip and icon ads their own corner.
#include "GameTestSupport.h"
#include "engine/options/PlayerOptions.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/OptionsScreen.h"
#include "game/menu/VelHCI.h"

namespace gametest {
namespace {

using game::VelHCI;

struct Panel {
    const char* name;
    void (*open)(GameWorld& g);
};

const Panel kPanels[] = {
    {"main panel", [](GameWorld&) {}},
    {"mode selection", [](GameWorld& g) { g.first<VelHCI>().OnPlay(); }},
    {"Mega Ramps levels",
     [](GameWorld& g) {
         g.first<VelHCI>().OnPlay();
         g.first<VelHCI>().Rampstracks();
     }},
    {"Impossible Tracks levels",
     [](GameWorld& g) {
         g.first<VelHCI>().OnPlay();
         g.first<VelHCI>().Impossibletracks();
     }},
    {"Deadly Tracks levels",
     [](GameWorld& g) {
         g.first<VelHCI>().OnPlay();
         g.first<VelHCI>().deadlyTracks();
     }},
    {"loading", [](GameWorld& g) { g.first<VelHCI>().LevelSelection(0); }},
    {"quit dialog", [](GameWorld& g) { g.first<VelHCI>().OnQuit(); }},
    {"options", [](GameWorld& g) { g.component<engine::OptionsScreen>("/Canvas/Options").Open(); }},
};

struct Size {
    float width, height;
};
const Size kSizes[] = {{640, 360}, {1280, 720}, {1920, 1080}, {720, 1280}};

std::vector<std::uint64_t> adHosts(const sdk::HouseAds& ads) {
    std::vector<std::uint64_t> hosts;
    for (const engine::AdIcon& icon : ads.iconAds()) hosts.push_back(icon.host);
    for (auto [placement, host] : ads.nativeAds()) hosts.push_back(host);
    return hosts;
}

TEST(MenuLayout, EveryPanelFitsSmallCommonAndPortraitWindows) {
    for (const Panel& panel : kPanels) {
        GameWorld g;
        engine::PlayerOptions options(g.log, "");
        g.world->setSubsystem(&options);
        g.load("VelUser");
        panel.open(g);
        g.frames(2);
        const bool banner = g.ads.banner().visible;
        for (const Size& size : kSizes) {
            SCOPED_TRACE(std::string(panel.name) + " at " + std::to_string(static_cast<int>(size.width)) + "x" +
                         std::to_string(static_cast<int>(size.height)) + (banner ? " with a banner" : ""));
            const engine::Screen screen{size.width, size.height,
                                        banner ? engine::bannerStrip(size.width, size.height) : 0};
            for (const std::string& problem : engine::checkLayout(*g.world, screen, nullptr, adHosts(g.ads)))
                ADD_FAILURE() << problem;
        }
    }
}

} // namespace
} // namespace gametest
