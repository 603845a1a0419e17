// The shipped gameplay scene and what only code reaches of it: every field the controller needs filled and
// the scene's contract with the cars and levels, every car quick enough for every jump, each car's measured
// figures in the garage, the whole price table, a purchase that cannot half happen, the scene override of
// the level, a restart from pause, browsing that never shows two cars, and the scene objects a script looks
// up but does not find.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cars/CarDesign.h"
#include "game/core/Keys.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/level/DaxParkingbarScrip.h"
#include "game/level/Pplayer.h"
#include "game/setpieces/waterstunts.h"
#include "game/track/LevelLab.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"
#include "game/vehicle/player_Car.h"
#include "game/vehicle/speed.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace gametest {
namespace {

using game::VelPlayUI;

int activeCount(const std::vector<engine::Ref<engine::GameObject>>& list) {
    int n = 0;
    for (const auto& o : list) n += o && o->activeSelf();
    return n;
}

/// The loaded scene before its first frame, and its controller.
VelPlayUI& loadBeforeFirstFrame(GameWorld& g) {
    EXPECT_TRUE(g.world->loadSceneNow("VelPlayMenu"));
    return g.first<VelPlayUI>();
}

TEST(GameplayScene, FillsEveryFieldOfTheController) {
    GameWorld g;
    VelPlayUI& ui = loadBeforeFirstFrame(g);
    for (const engine::FieldInfo& f : ui.type().fields) {
        if (f.type != engine::FieldType::ObjectRef && f.type != engine::FieldType::ComponentRef) continue;
        const engine::Value v = f.get(ui);
        const engine::ValueList values = f.isArray ? v.as<engine::ValueList>() : engine::ValueList{v};
        EXPECT_FALSE(values.empty()) << f.name;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const bool set = values[i].is<engine::Ref<engine::GameObject>>()
                                 ? bool(values[i].as<engine::Ref<engine::GameObject>>())
                                 : bool(values[i].as<engine::Ref<engine::Component>>());
            EXPECT_TRUE(set) << f.name << "[" << i << "]";
        }
    }
    EXPECT_EQ(ui.CarModle.size(), 27u);
    EXPECT_EQ(ui.speeds.size(), 27u);
    EXPECT_EQ(ui.levels.size(), 15u);
    EXPECT_EQ(ui.levels2.size(), 16u);
    EXPECT_EQ(ui.levels3.size(), 15u);
    EXPECT_FLOAT_EQ(ui.timer, 60);
    // The garage opens in the owned-car state, since nothing checks ownership before the first browse.
    EXPECT_FALSE(ui.buybtn->activeSelf());
    EXPECT_TRUE(ui.Selectbtn->activeSelf());
    EXPECT_FALSE(ui.LockImage->activeSelf());
    // The panels the analytics name, and the score bars that must reach their highest targets.
    for (const char* panel : {"/Canvas/Succsess Panel", "/Canvas/Fail_Panel", "/Canvas/Pause_Panel"})
        EXPECT_FALSE(g.at(panel).activeSelf()) << panel;
    EXPECT_EQ(ui.PausePanel->name(), "Pause_Panel");
    const std::pair<const char*, float> bars[] = {{"TimeSlider", 100}, {"StuntsSlider", 149}, {"BonusSlider", 49}};
    for (auto [bar, reach] : bars)
        EXPECT_GE(g.component<engine::Slider>(std::string("/Canvas/PointsPanel/Box/") + bar).maxValue, reach) << bar;
}

TEST(GameplayScene, CarsAndLevelsKeepTheSharedContract) {
    GameWorld g;
    VelPlayUI& ui = loadBeforeFirstFrame(g);
    for (const auto& car : ui.CarModle) {
        SCOPED_TRACE(car->path());
        EXPECT_FALSE(car->activeSelf());
        EXPECT_EQ(car->tag(), "Player");
        EXPECT_TRUE(car->getComponent<physics::Rigidbody>());
        EXPECT_TRUE(car->getComponent<physics::Collider>());
        EXPECT_TRUE(car->getComponent<vehiclekit::VehicleController>());
        EXPECT_TRUE(car->getComponent<game::player_Car>());
        ASSERT_TRUE(car->getComponent<game::waterstunts1>());
        EXPECT_FALSE(car->getComponent<game::waterstunts1>()->enabled());
        EXPECT_EQ(car->getComponentsInChildren<vehiclekit::VehicleWheel>(true).size(), 4u);
        // The spike trap's rule, wired to the HUD's fail panel, caption, controls and blast.
        const auto* spikes = car->getComponent<game::Pplayer>();
        ASSERT_TRUE(spikes);
        EXPECT_EQ(spikes->FailPanel.get(), g.world->findPath("/Canvas/Fail_Panel"));
        EXPECT_EQ(spikes->FailText.get(), g.world->findPath("/Canvas/FailText"));
        EXPECT_EQ(spikes->drivepanel.get(), g.world->findPath("/Canvas/DrivePanel"));
        EXPECT_EQ(spikes->blastobj.get(), g.world->findPath("/Canvas/Blast"));
        // Its speedometer: its own speed on the HUD's figure, shown while it is the car driven.
        const auto* speedometer = car->getComponent<game::speed>();
        ASSERT_TRUE(speedometer);
        EXPECT_EQ(speedometer->speedfactor.get(), car->getComponent<vehiclekit::VehicleController>());
        EXPECT_EQ(&speedometer->speed1->gameObject(), g.world->findPath("/Canvas/DrivePanel/SpeedLabel/Value"));
        const engine::GameObject* engineSound = car->findChild("EngineSound");
        ASSERT_TRUE(engineSound);
        const auto* engineNote = engineSound->getComponent<engine::AudioSource>();
        ASSERT_TRUE(engineNote);
        EXPECT_EQ(engineNote->clip, "engine");
        EXPECT_TRUE(engineNote->loop && engineNote->playOnAwake);
        for (const char* side : {"front", "back", "left", "right"}) {
            int sensors = 0;
            for (auto& child : car->children())
                if (child->tag() == side && child->getComponent<physics::Collider>()->isTrigger()) ++sensors;
            EXPECT_EQ(sensors, 1) << side;
        }
    }
    // One level completion for the whole scene, outside the levels, so it lives as long as the level it ends.
    const auto completions = g.world->findComponents(typeid(game::DaxParkingbarScrip), false);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]->gameObject().path(), "/LevelEnd");
    const std::pair<const std::vector<engine::Ref<engine::GameObject>>*, const char*> modes[] = {
        {&ui.levels, "/Levels/MegaRamps"},
        {&ui.levels2, "/Levels/ImpossibleTracks"},
        {&ui.levels3, "/Levels/DeadlyTracks"}};
    for (auto [list, root] : modes)
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string name = i == 15 ? "Bonus" : (i < 9 ? "Level0" : "Level") + std::to_string(i + 1);
            EXPECT_EQ((*list)[i]->path(), std::string(root) + "/" + name);
            EXPECT_FALSE((*list)[i]->activeSelf()) << name;
        }
    // The start point 1 m above the start pad, facing along the course; the respawn and reset points as high
    // above it as a reset drops the car, so a reset before any checkpoint lands the car where the start
    // does. The Mega Ramps base's top 20 m below the pad.
    EXPECT_EQ(ui.baloonset->position(), engine::Vec3(0, 1, 0));
    for (const auto* point : {&ui.baloonset, &ui.dummy, &ui.dummypnt4reset})
        EXPECT_EQ((*point)->eulerAngles(), engine::Vec3(0)) << (*point)->path();
    for (const auto* point : {&ui.dummy, &ui.dummypnt4reset}) {
        EXPECT_FLOAT_EQ((*point)->position().y - 0.7f, ui.baloonset->position().y) << (*point)->path();
        EXPECT_FLOAT_EQ((*point)->position().x, 0) << (*point)->path();
        EXPECT_FLOAT_EQ((*point)->position().z, 0) << (*point)->path();
    }
    EXPECT_EQ(ui.dummy->name(), "checkpoint pos");
    EXPECT_EQ(ui.dummy->tag(), "spwan");
    EXPECT_EQ(ui.bbase->position(), engine::Vec3(0));
    const engine::GameObject& slab = *ui.bbase->child(0);
    EXPECT_FLOAT_EQ(slab.position().y + slab.getComponent<engine::MeshRenderer>()->size.y / 2, -20);
}

TEST(GameplayScene, EveryCarIsQuickEnoughOnEveryLevelForItsJumps) {
    // The top speed a car takes on a Mega Ramps or Impossible Tracks level (Deadly Tracks leaves its own) must
    // reach the speed the level's route takes off at for each jump, the slowest car included.
    GameWorld g;
    VelPlayUI& ui = loadBeforeFirstFrame(g);
    const std::pair<const std::vector<engine::Ref<engine::GameObject>>*, bool> modes[] = {{&ui.levels, false},
                                                                                          {&ui.levels2, true}};
    for (auto [list, impossible] : modes)
        for (std::size_t level = 0; level < list->size(); ++level) {
            const auto* track = (*list)[level]->getComponent<game::TrackLevel>();
            ASSERT_TRUE(track && track->layout()) << (*list)[level]->path();
            for (const game::RouteJump& jump : track->layout()->route.jumps)
                for (const auto& car : ui.CarModle) {
                    const auto& speeds = car->getComponent<game::player_Car>()->speed1;
                    const int top = (impossible ? speeds : car->getComponent<game::player_Car>()->speed)[level];
                    EXPECT_GE(static_cast<float>(top), jump.speed)
                        << car->path() << " on " << (*list)[level]->path() << ", the jump of line " << jump.line;
                }
        }
}

TEST(GameplayScene, TheGarageShowsEachCarsMeasuredFigures) {
    GameWorld g;
    g.load("VelPlayMenu");
    VelPlayUI& ui = g.first<VelPlayUI>();
    auto text = [&](std::size_t car, const std::string& part) {
        return g.component<engine::Text>(ui.speeds[car]->path() + "/" + part).text;
    };
    auto bar = [&](std::size_t car, const std::string& figure) {
        return g.component<engine::Image>(ui.speeds[car]->path() + "/" + figure + "/Track/Bar").fillAmount();
    };
    for (std::size_t car = 0; car < ui.CarModle.size(); ++car) {
        SCOPED_TRACE(car);
        ASSERT_EQ(static_cast<std::size_t>(ui.ModleNum), car);
        ASSERT_TRUE(ui.speeds[car]->activeInHierarchy());
        const auto& design = *ui.CarModle[car]->getComponent<game::CarDesign>();
        char figures[3][32];
        std::snprintf(figures[0], sizeof figures[0], "%.0f km/h", double(design.statTopSpeed));
        std::snprintf(figures[1], sizeof figures[1], "%.1f s", double(design.statAcceleration));
        std::snprintf(figures[2], sizeof figures[2], "%.2f g", double(design.statGrip));
        EXPECT_EQ(text(car, "Speed/Value"), figures[0]);
        EXPECT_EQ(text(car, "Acceleration/Value"), figures[1]);
        EXPECT_EQ(text(car, "Grip/Value"), figures[2]);
        const game::CarDesign::StatBars bars = design.statBars();
        EXPECT_FLOAT_EQ(bar(car, "Speed"), bars.topSpeed);
        EXPECT_FLOAT_EQ(bar(car, "Acceleration"), bars.acceleration);
        EXPECT_FLOAT_EQ(bar(car, "Grip"), bars.grip);
        EXPECT_FALSE(text(car, "Name").empty());
        EXPECT_EQ(text(car, "Specialty").empty(), design.specialty == "none");
        ui.NextModleBtn();
        g.frames(1);
    }
    EXPECT_EQ(text(0, "Name"), "HATCH");
    EXPECT_EQ(text(9, "Specialty"), "AMPHIBIOUS");
}

struct Price {
    const char* label;
    int price;
};

TEST(GameplayScene, EveryCarForSaleShowsItsLabelAndCostsItsPrice) {
    const Price prices[] = {
        {"300", 300},     {"400", 400},     {"500", 500},     {"600", 600},     {"700", 700},
        {"800", 800},     {"900", 900},     {"1000", 1000},   {"1500", 1500},   {" 2000", 2000},
        {" 2500", 2500},  {" 3000", 3000},  {" 3500", 3500},  {" 4000", 4000},  {"4500", 4500},
        {"4500", 4500},   {"4500", 30000},  {"4500", 33500},  {"6500", 35000},  {"7000", 38000},
        {"40000", 40000}, {"42500", 42500}, {"45000", 45000}, {"48500", 48500}, {"50000", 50000},
    };
    GameWorld g;
    g.load("VelPlayMenu");
    VelPlayUI& ui = g.first<VelPlayUI>();
    for (int car = 1; car <= 25; ++car) {
        SCOPED_TRACE(car);
        const Price& p = prices[car - 1];
        ui.NextModleBtn();
        g.frames(1);
        ASSERT_EQ(ui.ModleNum, car);
        EXPECT_EQ(ui.CashRequired->text, p.label);
        EXPECT_TRUE(ui.LockImage->activeSelf());
        g.store.setInt("coinsearned", p.price - 1);
        ui.buyCars();
        EXPECT_EQ(g.store.getInt("coinsearned"), p.price - 1);
        EXPECT_FALSE(g.store.hasKey(game::carOwnedKeyName(car)));
        g.store.setInt("coinsearned", p.price);
        ui.buyCars();
        EXPECT_EQ(g.store.getInt("coinsearned"), 0);
        EXPECT_EQ(g.store.getInt(game::carOwnedKeyName(car)), 1);
        EXPECT_TRUE(ui.Selectbtn->activeSelf());
    }
}

/// A store that refuses every write touching one key, as a full disk or a crash would: all or nothing.
class RefusingStore : public engine::SettingsStore {
public:
    explicit RefusingStore(std::string refused) : m_refused(std::move(refused)) {}
    engine::MemoryStore inner;

    int getInt(std::string_view key) const override { return inner.getInt(key); }
    float getFloat(std::string_view key) const override { return inner.getFloat(key); }
    bool hasKey(std::string_view key) const override { return inner.hasKey(key); }
    std::optional<engine::StoredValue> get(std::string_view key) const override { return inner.get(key); }
    void setInt(std::string_view key, int value) override {
        refuse(key);
        inner.setInt(key, value);
    }
    void setFloat(std::string_view key, float value) override {
        refuse(key);
        inner.setFloat(key, value);
    }
    void setMany(const std::vector<engine::StoreEntry>& entries) override {
        for (const auto& e : entries) refuse(e.key);
        inner.setMany(entries);
    }
    std::vector<engine::StoreEntry> all() const override { return inner.all(); }

private:
    void refuse(std::string_view key) const {
        if (key == m_refused) throw std::runtime_error("disk full");
    }
    std::string m_refused;
};

TEST(GameplayScene, APurchaseThatCannotBeSavedTakesNoCoins) {
    RefusingStore store("car1");
    store.inner.setInt("coinsearned", 300);
    GameWorld g(WorldOptions{.store = &store});
    g.load("VelPlayMenu");
    g.first<VelPlayUI>().NextModleBtn();
    g.frames(1);
    EXPECT_TRUE(g.component<engine::Button>("/Canvas/GaragePanel/Buy").click());
    EXPECT_EQ(store.getInt("coinsearned"), 300);
    EXPECT_EQ(store.getInt("car1"), 0);
    EXPECT_TRUE(g.first<VelPlayUI>().buybtn->activeSelf());
    EXPECT_EQ(g.errorLines(), 1);
}

/// What the set-up of a level puts in play: the level object shown, the mode's scenery, the Mega Ramps
/// base's height and whether Impossible Tracks' water shows.
struct LevelSetUp {
    std::string level, scenery;
    float base = 0;
    bool water = false;
    bool operator==(const LevelSetUp&) const = default;
};

LevelSetUp setUpInPlay(const GameWorld& g) {
    LevelSetUp out;
    for (const char* root : {"/Levels/MegaRamps", "/Levels/ImpossibleTracks", "/Levels/DeadlyTracks"})
        for (const auto& level : g.at(root).children())
            if (level->activeSelf()) out.level += level->path();
    for (const char* scenery : {"/MegarmpGO", "/imposibleGO", "/DeadlyGo"})
        if (g.at(scenery).activeSelf()) out.scenery += scenery;
    out.base = g.at("/bbase").position().y;
    out.water = g.at("/imposibleGO/wateredd").activeSelf();
    return out;
}

TEST(GameplayScene, TheLabSetsEveryLevelUpAsTheGameDoes) {
    GameWorld g;
    for (int mode = 0; mode < 3; ++mode)
        for (int level = 0; level < (mode == 1 ? 16 : 15); ++level) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
            g.store.setInt("Carselect", 1);
            g.store.setInt("mode", mode);
            g.store.setInt("level_number", level == 15 ? 3 : level); // the bonus level follows the third
            g.store.setInt("bonus_level", level == 15 ? 1 : 0);
            g.load("VelPlayMenu");
            const LevelSetUp game = setUpInPlay(g);
            g.load("LevelLab");
            auto& lab = g.first<game::LevelLab>();
            lab.mode = mode;
            lab.level = level;
            lab.Play();
            const LevelSetUp inLab = setUpInPlay(g);
            EXPECT_EQ(inLab.level, game.level);
            EXPECT_EQ(inLab.scenery, game.scenery);
            EXPECT_FLOAT_EQ(inLab.base, game.base);
            EXPECT_EQ(inLab.water, game.water);
        }
}

TEST(GameplayScene, TheSceneCanPlayALevelOfItsOwnChoice) {
    // The shipped scene with its override switched on, in a content folder of its own beside the cars and
    // levels it includes.
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "gameplay-levelset";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    for (const char* included : {"cars", "levels"})
        std::filesystem::copy(std::filesystem::path(STUNTFALL_CONTENT) / included, root / included,
                              std::filesystem::copy_options::recursive);
    std::stringstream shipped;
    shipped << std::ifstream(std::string(STUNTFALL_CONTENT) + "/scenes/VelPlayMenu.json").rdbuf();
    std::string text = shipped.str();
    for (auto [from, to] : {std::pair<std::string, std::string>{"\"levelset\": false", "\"levelset\": true"},
                            {"\"levelnumber\": 0", "\"levelnumber\": 7"}}) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    std::ofstream(root / "scenes" / "VelPlayMenu.json") << text;
    engine::JsonSceneSource source(root.string());

    GameWorld g;
    g.world->setSceneSource(&source);
    g.store.setInt("mode", 2);
    g.store.setInt("level_number", 3);
    g.load("VelPlayMenu");
    EXPECT_EQ(g.store.getInt("level_number"), 7);
    EXPECT_TRUE(g.first<VelPlayUI>().levels3[7]->activeSelf());
    EXPECT_FALSE(g.first<VelPlayUI>().levels3[3]->activeSelf());
}

TEST(GameplayScene, ARestartFromPauseRunsAtNormalSpeed) {
    for (int carselect : {0, 1}) {
        SCOPED_TRACE(carselect);
        GameWorld g;
        g.store.setInt("Carselect", carselect);
        g.world->time().setTimeScale(0.001f);
        g.load("VelPlayMenu");
        EXPECT_FLOAT_EQ(g.world->time().timeScale(), 1);
    }
}

struct BrowseCase {
    int start;           ///< the stored car the garage opens on (owned)
    const char* presses; ///< N for Next, P for Previous, all in one frame
    int shown;           ///< the car shown once every step has landed
};

TEST(GameplayScene, EveryPressMovesOneCarAndOnlyOneIsEverShown) {
    const BrowseCase cases[] = {
        {0, "N", 1},   {0, "NN", 2},   {0, "NNN", 3}, {0, "P", 26},   {0, "PP", 25},    {26, "N", 0}, {26, "NN", 1},
        {25, "NN", 0}, {25, "NNN", 1}, {1, "PP", 26}, {0, "NPNP", 0}, {3, "PPPPP", 25}, {0, "", 0},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + c.presses);
        GameWorld g;
        g.store.setInt("MNum", c.start);
        if (c.start > 0 && c.start < 26) g.store.setInt(game::carOwnedKeyName(c.start), 1);
        g.load("VelPlayMenu");
        VelPlayUI& ui = g.first<VelPlayUI>();
        ASSERT_EQ(ui.ModleNum, c.start);
        for (const char* p = c.presses; *p; ++p) *p == 'N' ? ui.NextModleBtn() : ui.PreviousModleBtn();
        for (int frame = 0; frame < 8; ++frame) {
            EXPECT_LE(activeCount(ui.CarModle), 1) << "frame " << frame;
            EXPECT_LE(activeCount(ui.speeds), 1) << "frame " << frame;
            EXPECT_GE(ui.ModleNum, 0);
            EXPECT_LE(ui.ModleNum, 26);
            g.frames(1);
        }
        EXPECT_EQ(ui.ModleNum, c.shown);
        EXPECT_EQ(activeCount(ui.CarModle), 1);
        EXPECT_TRUE(ui.CarModle[static_cast<std::size_t>(c.shown)]->activeSelf());
        EXPECT_TRUE(ui.speeds[static_cast<std::size_t>(c.shown)]->activeSelf());
    }
}

TEST(GameplayScene, ObjectsNotFoundAreLoggedAndTheirStepSkipped) {
    GameWorld g;
    g.load("VelPlayMenu");
    VelPlayUI& ui = g.first<VelPlayUI>();
    // The respawn point cannot be found by name: the one the scene assigned stays.
    g.at("/checkpoint pos").setActive(false);
    g.seconds(1.1);
    EXPECT_TRUE(g.logged("checkpointfinder: no active object named \"checkpoint pos\"; the respawn point stays "
                         "/checkpoint pos"));
    EXPECT_EQ(ui.dummy.get(), &g.at("/checkpoint pos"));
    // No car at the index: nothing moves, nothing breaks, the rest of the step runs.
    ui.ModleNum = 40;
    ui.Reset();
    EXPECT_TRUE(g.logged("VelPlayUI on /Canvas: no car 40 in CarModle; step skipped"));
    ui.ModleSelctionBtn();
    EXPECT_TRUE(ui.DrivePanel->activeSelf());
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), 0.4f);
    g.seconds(8);
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), 1);
    EXPECT_EQ(g.errorLines(), 0);
    // A start point the scene did not fill leaves the car where it is.
    ui.ModleNum = 0;
    ui.baloonset = nullptr;
    const engine::Vec3 before = ui.CarModle[0]->position();
    ui.baloonsetpos1();
    EXPECT_TRUE(g.logged("VelPlayUI on /Canvas: baloonset is not set; the car stays where it is"));
    EXPECT_EQ(ui.CarModle[0]->position(), before);
}

} // namespace
} // namespace gametest
