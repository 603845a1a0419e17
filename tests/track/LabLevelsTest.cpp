// Every level object of the level lab, built as the game builds it: clean, with its behaviour pieces, and
// the Mega Ramps courses clear of the base at the height the set-up moves it to for that level.
#include <set>

#include "LabWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/LevelLayout.h"
#include "physics/Rigidbody.h"

namespace tracktest {
namespace {

/// The top of the Mega Ramps base for a level: 20 m below where the set-up moves the base object.
float baseTop(int level) {
    switch (level) {
    case 1: return -50;
    case 2: return -12;
    case 3: return -15;
    case 5: return -20;
    case 10: return -170;
    default: return -20;
    }
}

TEST(LabLevels, EveryLevelObjectBuildsCleanWithItsPieces) {
    LabWorld lab;
    const int counts[] = {15, 16, 15};
    for (int mode = 0; mode < 3; ++mode)
        for (int level = 0; level < counts[mode]; ++level) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
            engine::GameObject& object = lab.play(mode, level);
            auto* track = object.getComponent<game::TrackLevel>();
            ASSERT_TRUE(track && track->built() && track->layout());
            EXPECT_EQ(tagged(object, "Finish"), 1u);
            for (const char* sensor : {"FrontSensor", "BackSensor", "LeftSensor", "RightSensor"})
                EXPECT_EQ(named(object, sensor), 1u) << sensor;
            EXPECT_GE(tagged(object, "checkpoint"), 1u);
            EXPECT_GE(tagged(object, "coin"), 1u);
            EXPECT_GE(tagged(object, "SavePoint1"), 1u);
            EXPECT_EQ(named(object, "FailZone"), 1u);
            if (mode == 0) { EXPECT_GE(track->layout()->lowest.y, baseTop(level) + 3) << track->file; }
        }
    EXPECT_EQ(lab.errorLines(), 0);
}

/// The box, in world axes, around what a mesh renderer draws.
struct Bounds {
    engine::Vec3 lo, hi;
    std::string path;
};

std::vector<Bounds> drawnBelow(engine::GameObject& root) {
    std::vector<Bounds> out;
    for (engine::GameObject* o :
         objectsBelow(root, [](engine::GameObject& g) { return g.getComponent<engine::MeshRenderer>() != nullptr; })) {
        const auto* mesh = o->getComponent<engine::MeshRenderer>();
        if (mesh->shape == "water" || mesh->shape == "plane") continue; // flat, under the courses
        const glm::mat3 turn = glm::mat3_cast(o->rotation());
        engine::Vec3 reach(0);
        for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * (mesh->size[axis] / 2);
        out.push_back({o->position() - reach, o->position() + reach, o->path()});
    }
    return out;
}

/// The first drawn thing that stands where a car drives along the route (the track's width, from under the
/// slab to 4 m above it), as "line N runs through /Path"; empty when the way is clear.
std::string firstInTheWay(const game::LevelRoute& route, const std::vector<Bounds>& drawn) {
    for (const game::RoutePoint& p : route.points) {
        const engine::Vec3 lo = p.position - engine::Vec3(p.width / 2, 1, p.width / 2);
        const engine::Vec3 hi = p.position + engine::Vec3(p.width / 2, 4, p.width / 2);
        for (const Bounds& b : drawn)
            if (glm::all(glm::lessThan(lo, b.hi)) && glm::all(glm::lessThan(b.lo, hi)))
                return "line " + std::to_string(p.line) + " runs through " + b.path;
    }
    return {};
}

TEST(LabLevels, NoSceneryStandsInTheWayOfACourse) {
    LabWorld lab;
    const char* scenery[] = {"/MegarmpGO", "/imposibleGO", "/DeadlyGo"};
    const int counts[] = {15, 16, 15};
    for (int mode = 0; mode < 3; ++mode) {
        const std::vector<Bounds> drawn = drawnBelow(*lab.world->findPath(scenery[mode]));
        ASSERT_FALSE(drawn.empty());
        for (int level = 0; level < counts[mode]; ++level) {
            const game::LevelLayout& layout = *lab.play(mode, level).getComponent<game::TrackLevel>()->layout();
            EXPECT_EQ(firstInTheWay(layout.route, drawn), "") << layout.file;
        }
    }
}

TEST(LabLevels, OnlyThePlayedLevelIsBuilt) {
    LabWorld lab;
    lab.play(1, 15); // the bonus level
    int built = 0;
    for (auto* c : lab.world->findComponents(typeid(game::TrackLevel), false))
        built += static_cast<game::TrackLevel*>(c)->built() ? 1 : 0;
    EXPECT_EQ(built, 2); // the lab's first frame played Mega Ramps level 1
    EXPECT_TRUE(lab.world->findPath("/Levels/ImpossibleTracks/Bonus")->activeInHierarchy());
    EXPECT_FALSE(lab.world->findPath("/Levels/MegaRamps/Level01")->activeInHierarchy());
    // The set-up's scenery: the mode's own shown, the others hidden; the bonus level keeps the water.
    EXPECT_TRUE(lab.world->findPath("/imposibleGO")->activeInHierarchy());
    EXPECT_FALSE(lab.world->findPath("/MegarmpGO")->activeInHierarchy());
    EXPECT_TRUE(lab.world->findPath("/imposibleGO/wateredd")->activeInHierarchy());
    lab.play(1, 5);
    EXPECT_FALSE(lab.world->findPath("/imposibleGO/wateredd")->activeInHierarchy());
    lab.play(0, 10);
    EXPECT_FLOAT_EQ(lab.world->findPath("/bbase")->position().y, -150);
}

} // namespace
} // namespace tracktest

namespace tracktest {
namespace {

/// Keeps the tags of the car's side sensors that have entered its trigger and not left it.
class TagProbe : public engine::Component {
public:
    std::multiset<std::string> inside;
    static void reflect(engine::TypeBuilder<TagProbe>&) {}

protected:
    void onTriggerEnter(const engine::Contact& c) override {
        // The car's body (tagged "Player") fills the whole bay; the side sensors are what tell sides apart.
        if (!c.otherObject->compareTag("Untagged") && !c.otherObject->compareTag("Player"))
            inside.insert(c.otherObject->tag());
    }
    void onTriggerExit(const engine::Contact& c) override {
        if (auto it = inside.find(c.otherObject->tag()); it != inside.end()) inside.erase(it);
    }
};

TEST(LabLevels, ACarParkedInTheBayHasEachSideInTheSensorOfThatSide) {
    LabWorld lab;
    lab.types.add<TagProbe>("TagProbe");
    engine::GameObject& level = lab.play(0, 0);
    engine::GameObject* bay = lab.world->find("ParkingBay");
    ASSERT_TRUE(bay && bay->isDescendantOf(&level));
    const char* sensors[][2] = {
        {"FrontSensor", "front"}, {"BackSensor", "back"}, {"LeftSensor", "left"}, {"RightSensor", "right"}};
    std::vector<TagProbe*> probes;
    for (auto& s : sensors) probes.push_back(&bay->findChild(s[0])->addComponent<TagProbe>());
    const game::RouteBay& space = level.getComponent<game::TrackLevel>()->layout()->route.bay;
    lab.car().getComponent<physics::Rigidbody>()->teleport(space.centre - engine::Vec3(0, 0.5f, 0), space.rotation);
    lab.seconds(1);
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->inside, std::multiset<std::string>{sensors[i][1]}) << sensors[i][0];
}

} // namespace
} // namespace tracktest
