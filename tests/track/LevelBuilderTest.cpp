// The builder: each piece of a course becomes the objects it should, named and tagged, copied from the lab's
// prototypes; a scene whose level file has a problem does not load.
#include "game/track/LevelBuilder.h"

#include <filesystem>
#include <fstream>

#include "LabWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/checpoint.h"
#include "game/level/cpgetter.h"
#include "game/setpieces/boxdetector.h"
#include "game/setpieces/endpartiii.h"
#include "game/setpieces/lightchager.h"
#include "game/track/LevelReader.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "tests/support/TempDir.h"

namespace tracktest {
namespace {

const char* const kCourse = R"(start
straight 30
kicker 10 rise 2
gap 16 drop 1
straight 40 coins 3
checkpoint
savepoint
hurdle offset 2
straight 20
finish bay
)";

engine::GameObject& build(LabWorld& lab, const char* text) {
    const game::LevelReadResult read = game::readLevel(text, "levels/test.lvl");
    if (!read.layout) throw std::runtime_error(read.errors.front().toString());
    engine::GameObject& level = lab.world->createObject("TestLevel");
    game::buildLevel(*lab.world, *read.layout, level);
    return level;
}

engine::GameObject& only(engine::GameObject& root, std::string_view name) {
    auto found = objectsBelow(root, [&](engine::GameObject& o) { return o.name() == name; });
    if (found.size() != 1) throw std::runtime_error("not one object named " + std::string(name));
    return *found.front();
}

TEST(LevelBuilder, EachPieceMakesItsObjects) {
    LabWorld lab;
    engine::GameObject& level = build(lab, kCourse);
    // Track: solid slabs and the ramp, drawn, at the layout's poses (the straight starts 10 m out).
    engine::GameObject& straight = only(level, "Straight 2");
    ASSERT_TRUE(straight.getComponent<physics::BoxCollider>() && straight.getComponent<engine::MeshRenderer>());
    EXPECT_NEAR(straight.getComponent<physics::BoxCollider>()->size().z, 30, 0.1);
    EXPECT_NEAR(straight.position().z, 25, 0.01);
    EXPECT_NEAR(straight.position().y, -0.4, 0.01); // its top at the pad's height
    // The ramp's solid part: the ramp collider of the drawn size, its slope from the road up to the 2 m lip.
    engine::GameObject& kicker = only(level, "Kicker 3 ramp");
    auto* ramp = kicker.getComponent<physics::MeshCollider>();
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->shape(), "ramp");
    EXPECT_EQ(ramp->size(), engine::Vec3(10, 2, 10));
    EXPECT_NEAR(kicker.transformPoint({0, -1, -5}).y, 0, 1e-3); // the slope's foot on the road
    EXPECT_NEAR(kicker.transformPoint({0, 1, 5}).y, 2, 1e-3);   // its lip
    // Behaviour pieces: copies of the prototypes, tagged; the checkpoint spans the track, 1.7 m above it
    // (the landing is 1 m lower than the start).
    // The gate's own volume saves the respawn point; a volume of the track's width inside it, tagged
    // "checkpoint", is the car's stunt controller's marker.
    engine::GameObject& checkpoint = only(level, "Checkpoint");
    EXPECT_NEAR(checkpoint.position().y, 0.7, 1e-4);
    EXPECT_FLOAT_EQ(checkpoint.getComponent<physics::BoxCollider>()->size().x, 10);
    EXPECT_FLOAT_EQ(checkpoint.findChild("Left")->localPosition().x, -5);
    ASSERT_EQ(tagged(checkpoint, "checkpoint"), 1u);
    for (const auto& child : checkpoint.children())
        if (child->compareTag("checkpoint")) {
            EXPECT_FLOAT_EQ(child->getComponent<physics::BoxCollider>()->size().x, 10);
            EXPECT_EQ(child->localPosition(), engine::Vec3(0));
        }
    EXPECT_EQ(tagged(level, "coin"), 3u);
    EXPECT_EQ(tagged(level, "SavePoint1"), 1u);
    engine::GameObject& hurdle = only(level, "Hurdle");
    EXPECT_TRUE(hurdle.compareTag("hurderl"));
    EXPECT_NEAR(hurdle.position().x, 2, 0.01); // 2 m right of the middle
    // The jump's attitude-lock zones, the bay with its trigger and four sensors, the fail zone below.
    EXPECT_EQ(tagged(level, "rigidon"), 1u);
    EXPECT_EQ(tagged(level, "rigidoff"), 1u);
    engine::GameObject& bay = only(level, "ParkingBay");
    EXPECT_TRUE(bay.findChild("Finish")->compareTag("Finish"));
    for (const char* sensor : {"FrontSensor", "BackSensor", "LeftSensor", "RightSensor"})
        EXPECT_TRUE(bay.findChild(sensor)) << sensor;
    engine::GameObject& fail = only(level, "FailZone");
    EXPECT_LT(fail.position().y, -10);
    EXPECT_GT(fail.getComponent<physics::BoxCollider>()->size().z, 160);
    // Everything built is in play; the prototypes stay hidden and untouched.
    for (engine::GameObject* o : objectsBelow(level, [](engine::GameObject&) { return true; })) {
        const bool hiddenByDesign = o->name() == "Lights" || o->name() == "Cable";
        EXPECT_TRUE(hiddenByDesign || o->activeInHierarchy()) << o->path();
    }
    EXPECT_FALSE(lab.world->findPath("/LevelPieces/Checkpoint")->activeInHierarchy());
    EXPECT_FLOAT_EQ(lab.world->findPath("/LevelPieces/Checkpoint")->getComponent<physics::BoxCollider>()->size().x, 10);
}

TEST(LevelBuilder, EachPartIsDrawnInItsMaterial) {
    LabWorld lab;
    engine::GameObject& level = build(lab, kCourse);
    const struct {
        const char* part;
        const char* material;
    } cases[] = {
        {"Straight 2", "asphalt"},     {"Straight 2 edge", "hazard"}, {"Straight 2 side", "plain"},
        {"Kicker 3 ramp", "concrete"}, {"Kicker 3 lip", "hazard"},    {"Start line", "checker"},
        {"Start banner", "checker"},   {"Finish line", "checker"},    {"Finish wall", "hazard"},
        {"Support", "metal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        auto found = objectsBelow(level, [&](engine::GameObject& o) { return o.name() == c.part; });
        ASSERT_FALSE(found.empty());
        for (engine::GameObject* o : found) EXPECT_EQ(o->getComponent<engine::MeshRenderer>()->material(), c.material);
    }
}

TEST(LevelBuilder, CratesLightsAndTheEndingCameraAreCopiesOfTheirOwn) {
    LabWorld lab;
    engine::GameObject& level = build(
        lab, "width 12\nstart\nstraight 40\nbox offset -3\nlights\nstraight 30\nendcam\nstraight 30\nfinish bay\n");
    engine::GameObject& box = only(level, "BreakableBox");
    EXPECT_NEAR(box.position().x, -3, 0.01);
    auto* breaker = box.getComponent<game::boxdetector>();
    ASSERT_TRUE(breaker && breaker->boxpieces.size() == 3);
    for (const auto& crate : breaker->boxpieces) EXPECT_TRUE(crate && crate->isDescendantOf(&box));
    // The gantry's posts stand at the edges of the 12 m road, its lamps blinking on them.
    engine::GameObject& lights = only(level, "BlinkingLights");
    EXPECT_FLOAT_EQ(lights.findChild("Right")->localPosition().x, 6);
    EXPECT_TRUE(lights.getComponent<game::lightchager>()->red->isDescendantOf(lights.findChild("Left")));
    // The ending camera switches to its own camera, not the prototype's, and away from the chase camera.
    engine::GameObject& ending = only(level, "EndingCamera");
    auto* switcher = ending.getComponent<game::endpartiii>();
    ASSERT_TRUE(switcher && switcher->endingcam);
    EXPECT_TRUE(switcher->endingcam->isDescendantOf(&ending));
    EXPECT_EQ(switcher->drivecam.get(), lab.world->findPath("/DriveCamera"));
    EXPECT_FLOAT_EQ(ending.getComponent<physics::BoxCollider>()->size().x, 12);
}

TEST(LevelBuilder, ALevelsCheckpointsFormAChainOfTheirOwnRevealedOneByOne) {
    LabWorld lab;
    const char* course = "start\nstraight 40\ncheckpoint\nstraight 40\ncheckpoint\nstraight 40\ncheckpoint\n"
                         "straight 20\nfinish bay\n";
    engine::GameObject& level = build(lab, course);
    build(lab, course); // a second level: its chain never reaches into the first
    auto checkpoints = objectsBelow(level, [](engine::GameObject& o) { return o.name() == "Checkpoint"; });
    ASSERT_EQ(checkpoints.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* getter = checkpoints[i]->getComponent<game::cpgetter>();
        auto* chain = checkpoints[i]->getComponent<game::checpoint>();
        ASSERT_TRUE(getter && chain);
        engine::GameObject* next = i + 1 < 3 ? checkpoints[i + 1] : nullptr;
        EXPECT_EQ(getter->NExtcp.get(), next);
        EXPECT_EQ(chain->nxt.get(), next);
        EXPECT_EQ(getter->thiscp.get(), checkpoints[i]); // its own copy, not the prototype
        EXPECT_EQ(checkpoints[i]->activeSelf(), i == 0) << "only the first shows at the start";
    }
    checkpoints[0]->setActive(false); // passed: the next one shows
    EXPECT_TRUE(checkpoints[1]->activeSelf());
    EXPECT_FALSE(checkpoints[2]->activeSelf());
}

TEST(LevelBuilder, AMissingPrototypeLeavesItsPiecesOutAndSaysSo) {
    LabWorld bare(false); // no scene: no /LevelPieces
    engine::GameObject& level = build(bare, kCourse);
    EXPECT_TRUE(
        bare.log.contains("levels/test.lvl: the scene has no /LevelPieces/Checkpoint; those pieces are left out"));
    EXPECT_EQ(named(level, "Checkpoint"), 0u);
    EXPECT_TRUE(only(level, "Straight 2").getComponent<physics::BoxCollider>()); // the track still stands
    EXPECT_EQ(bare.errorLines(), 0);
}

/// A content folder of its own with one scene holding one level object.
class BrokenLevel : public ::testing::Test {
protected:
    BrokenLevel() {
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "levels");
    }

    /// Loads a scene whose level object reads `file`; the diagnostics, one per line.
    std::string load(const std::string& file) {
        std::ofstream(root / "scenes" / "Broken.json")
            << R"({"objects": [{"name": "Level", "active": false, "components": [{"type": "TrackLevel", "fields": {"file": ")"
            << file << R"("}}]}]})";
        LabWorld lab(false);
        engine::JsonSceneSource scenes(root.string());
        lab.world->setSceneSource(&scenes);
        lab.world->content().setRoot(root.string());
        std::vector<engine::Diagnostic> problems;
        EXPECT_FALSE(lab.world->loadSceneNow("Broken", &problems));
        EXPECT_TRUE(lab.world->roots().empty()); // nothing of it loaded
        std::string all;
        for (const auto& p : problems) all += p.toString() + "\n";
        return all;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(root / "levels" / name) << text; }
    testsupport::TempDir dir{"levels"}; ///< a name of its own: tests run side by side in processes alike
    const std::filesystem::path& root = dir.path();
};

TEST_F(BrokenLevel, KeepsItsSceneFromLoadingNamingFileLineAndPiece) {
    write("broken.lvl", "start\nwobble 3\nstraight 2000\nfinish bay\n");
    EXPECT_EQ(load("levels/broken.lvl"),
              "scenes/Broken.json:1: /Level: TrackLevel.file: levels/broken.lvl:2: wobble: unknown piece (pieces: "
              "start, straight, slope, kicker, gap, beam, curve, water, finish bay, checkpoint, savepoint, reset, nos, "
              "stunton, stuntoff, grip, lose, sideon, rigidon, rigidoff, cameraup, finish2, hurdle, pins, spikes, "
              "traffic, barrier, helicopter, landing, box, lights, endcam)\n"
              "scenes/Broken.json:1: /Level: TrackLevel.file: levels/broken.lvl:3: straight: length 2000 is out of "
              "range (2 to 1000)\n");
}

TEST_F(BrokenLevel, AChainNamingNoReferenceFieldIsALoadError) {
    std::ofstream(root / "scenes" / "Broken.json") << R"({"objects": [{"name": "Piece", "components": [
        {"type": "cpgetter"},
        {"type": "PieceChain", "fields": {"next": ["cpgetter.NExtcp", "cpgetter.nope", "checpoint.nxt", "NExtcp"]}}]}]})";
    LabWorld lab(false);
    engine::JsonSceneSource scenes(root.string());
    lab.world->setSceneSource(&scenes);
    std::vector<engine::Diagnostic> problems;
    EXPECT_FALSE(lab.world->loadSceneNow("Broken", &problems));
    std::string all;
    for (const auto& p : problems) all += p.toString() + "\n";
    EXPECT_EQ(all, "scenes/Broken.json:3: /Piece: PieceChain.next: \"cpgetter.nope\": cpgetter has no object-reference "
                   "field nope\n"
                   "scenes/Broken.json:3: /Piece: PieceChain.next: \"checpoint.nxt\": this object has no checpoint\n"
                   "scenes/Broken.json:3: /Piece: PieceChain.next: \"NExtcp\" is not Component.field\n");
}

TEST_F(BrokenLevel, AFileThatCannotBeReadOrLiesOutsideTheContentFolderIsAnError) {
    EXPECT_NE(load("levels/missing.lvl").find("TrackLevel.file: cannot read levels/missing.lvl"), std::string::npos);
    EXPECT_NE(load("../outside.lvl").find("TrackLevel.file: '../outside.lvl' is not a path inside the content folder"),
              std::string::npos);
    EXPECT_NE(load("/etc/hostname").find("TrackLevel.file: '/etc/hostname' is not a path inside the content folder"),
              std::string::npos);
    EXPECT_NE(load("").find("TrackLevel.file: names no level file"), std::string::npos);
}

/// A scene of two levels, the first played: the scene load checks both, and only the played one keeps its
/// layout once the scene has gone; playing it again finds it laid out.
TEST_F(BrokenLevel, OnlyThePlayedLevelsLayoutOutlivesItsScene) {
    write("a.lvl", kCourse);
    write("b.lvl", kCourse);
    std::ofstream(root / "scenes" / "Two.json") << R"({"objects": [
        {"name": "Played", "components": [{"type": "TrackLevel", "fields": {"file": "levels/a.lvl"}}]},
        {"name": "Other", "active": false, "components": [{"type": "TrackLevel", "fields": {"file": "levels/b.lvl"}}]}]})";
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
    LabWorld lab(false);
    engine::JsonSceneSource scenes(root.string());
    lab.world->setSceneSource(&scenes);
    lab.world->content().setRoot(root.string());
    auto level = [&](const char* name) { return lab.world->findPath(name)->getComponent<game::TrackLevel>(); };

    ASSERT_TRUE(lab.world->loadSceneNow("Two"));
    ASSERT_TRUE(level("/Played")->built());
    const game::LevelLayout* played = level("/Played")->layout();
    const std::weak_ptr<const game::LevelLayout> other = level("/Other")->sharedLayout(); // read when asked
    ASSERT_TRUE(played && !other.expired());
    ASSERT_TRUE(lab.world->loadSceneNow("Empty"));
    EXPECT_TRUE(other.expired());

    ASSERT_TRUE(lab.world->loadSceneNow("Two"));
    EXPECT_EQ(level("/Played")->layout(), played);
    EXPECT_EQ(lab.errorLines(), 0);
}

} // namespace
} // namespace tracktest
