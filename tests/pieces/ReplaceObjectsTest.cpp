// The level-building tool that swaps placeholders: by index between two arrays, or copies of a template
// over every object tagged "replace".
#include "game/setpieces/ReplaceObjects.h"

#include "tests/pieces/PiecesFixture.h"

namespace pieces_test {
namespace {

// Runs ReplaceMyObjects on a tool built in code and compares poses, the counter and what is left
// of the placeholders. In array form the entries of ObjectForReplace and replaceWith are paired by
// index, and existing objects are moved. In tag form new copies of one template are made instead.
// No frame is needed for the array results, while the tag test runs one before it looks at the
// tags.
class ReplaceObjectsTest : public PiecesFixture {
public:
    engine::GameObject& placed(const std::string& name, const engine::Vec3& at, float yaw) {
        engine::GameObject& o = object(name, at);
        o.setEulerAngles({0, yaw, 0});
        return o;
    }
    /// The tool in its array form, destroying what it replaces.
    game::ReplaceObjects& arrayTool(std::vector<engine::Ref<engine::GameObject>> from,
                                    std::vector<engine::Ref<engine::GameObject>> to) {
        auto& tool = object("Tool").addComponent<game::ReplaceObjects>();
        tool.replaceWithAry = true;
        tool.destroyReplacedObj = true;
        tool.ObjectForReplace = std::move(from);
        tool.replaceWith = std::move(to);
        return tool;
    }
    // Compares the angle between the two rotations and not the Euler angles, since one rotation
    // can be written in several ways: a yaw of 200 is the same as -160. Pitch and roll have to be
    // zero as well.
    static bool samePose(const engine::GameObject& a, const engine::Vec3& at, float yaw) {
        return glm::length(a.position() - at) < 1e-4f &&
               engine::angleBetween(a.rotation(), engine::quatFromEulerDegrees({0, yaw, 0})) < 0.01f;
    }
};

TEST_F(ReplaceObjectsTest, ArraysOfUnequalLengthLogTheirMessageAndChangeNothing) {
    engine::GameObject& a = placed("PlaceholderA", {1, 0, 0}, 10);
    engine::GameObject& b = placed("PlaceholderB", {2, 0, 0}, 20);
    engine::GameObject& ramp = placed("Ramp", {0, 0, 0}, 0);
    auto& tool = arrayTool({&a, &b}, {&ramp});
    // An odd starting value, so that both a reset to 0 and a single step forward would show.
    tool.counter = 7;
    tool.ReplaceMyObjects();
    EXPECT_TRUE(logged("Value of Both Ary Objects Shoud Be Equal"));
    EXPECT_TRUE(samePose(ramp, {0, 0, 0}, 0));
    EXPECT_TRUE(tool.ObjectForReplace[0] && tool.ObjectForReplace[1]) << "nothing destroyed";
    EXPECT_EQ(tool.counter, 7);
}

TEST_F(ReplaceObjectsTest, EachReplacementTakesItsPlaceholdersPoseAndThePlaceholderGoesAtOnce) {
    engine::GameObject& a = placed("PlaceholderA", {1, 0, 5}, 30);
    engine::GameObject& b = placed("PlaceholderB", {-3, 2, 8}, 200);
    engine::GameObject& ramp = placed("Ramp", {0, 0, 0}, 0);
    engine::GameObject& loop = placed("Loop", {0, 0, 0}, 0);
    auto& tool = arrayTool({&a, &b}, {&ramp, &loop});
    tool.ReplaceMyObjects();
    EXPECT_TRUE(samePose(ramp, {1, 0, 5}, 30));
    EXPECT_TRUE(samePose(loop, {-3, 2, 8}, 200));
    // The arrays hold Refs, which test false once their object is destroyed, so the tool's own
    // array shows what is gone.
    EXPECT_FALSE(tool.ObjectForReplace[0] || tool.ObjectForReplace[1]) << "destroyed before the frame ends";
    EXPECT_EQ(tool.counter, 2);

    // With two entries the valid indexes are 0 and 1. The counter was left at 2 by the run above,
    // and the call must log that instead of reading the array.
    tool.DestroyReplacedObjects(); // counter is past the end now
    EXPECT_TRUE(log.containsSubstring("counter 2 is outside ObjectForReplace (2 entries)"));
}

TEST_F(ReplaceObjectsTest, TaggedPlaceholdersGiveWayToCopiesOfTheTemplate) {
    // The tool may sit on a placeholder itself, here the first one found: that one goes at the end of the
    // frame, and is still replaced only once.
    engine::GameObject& toolObject = placed("Placeholder", {20, 3, 0}, 270);
    toolObject.setTag("replace");
    auto& tool = toolObject.addComponent<game::ReplaceObjects>();
    const std::pair<engine::Vec3, float> places[] = {{{5, 0, 0}, 0}, {{10, 1, 0}, 90}, {{15, 2, 0}, 180}};
    for (auto [at, yaw] : places) placed("Placeholder", at, yaw).setTag("replace");
    // The template has a pose of its own, unlike any placeholder's, so a copy that kept it would
    // fail the checks below.
    engine::GameObject& pillar = placed("Pillar", {0, -10, 0}, 45);
    pillar.setTag("pillar");
    tool.replaceWithTag = true;
    tool.instantiateAndReplace = &pillar;
    tool.ReplaceMyObjects();
    // One count for each placeholder: the tool's own object and the three placed in the loop.
    EXPECT_EQ(tool.counter, 4);
    frames(1);
    EXPECT_TRUE(world->findAllWithTag("replace").empty());
    const std::vector<engine::GameObject*> pillars = world->findAllWithTag("pillar");
    ASSERT_EQ(pillars.size(), 5u) << "the template and a copy for each placeholder";
    // Index 0 is the template, made before the copies. The copies carry its tag and follow in the
    // order the placeholders were found, the tool's object first.
    EXPECT_TRUE(samePose(*pillars[1], {20, 3, 0}, 270));
    EXPECT_TRUE(samePose(*pillars[2], {5, 0, 0}, 0));
    EXPECT_TRUE(samePose(*pillars[3], {10, 1, 0}, 90));
    EXPECT_TRUE(samePose(*pillars[4], {15, 2, 0}, 180));
}

} // namespace
} // namespace pieces_test
