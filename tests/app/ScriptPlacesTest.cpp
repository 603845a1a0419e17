// Where objects are: inside a collider of each shape, turned and scaled with its object, and distances.
#include <gtest/gtest.h>

#include "RunnerTestSupport.h"

namespace {

using apptest::lines;

/// A point to move, and zones of every collider shape, each placed, turned or scaled so that a test that
/// ignored the pose would put the edges elsewhere.
const char* kZones = R"({"objects": [
  {"name": "P"},
  {"name": "Box", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 1, 1],
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 6], "center": [0, 0, 1], "isTrigger": true}}]},
  {"name": "Ball", "position": [0, 0, 20], "scale": [1, 3, 1],
   "components": [{"type": "SphereCollider", "fields": {"radius": 1}}]},
  {"name": "Pill", "position": [0, 0, -20],
   "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 4, "direction": 0}}]},
  {"name": "Ramp", "position": [30, 0, 0],
   "components": [{"type": "MeshCollider", "fields": {"shape": "ramp", "size": [4, 2, 6]}}]},
  {"name": "Sail", "position": [-30, 0, 0], "components": [{"type": "MeshCollider", "fields": {
     "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]}}]},
  {"name": "Pair", "position": [0, 0, 40], "components": [
     {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
     {"type": "SphereCollider", "fields": {"center": [5, 0, 0], "radius": 1}}]}
]})";

class ScriptPlaces : public apptest::RunnerTest {};

TEST_F(ScriptPlaces, InsideFollowsEachColliderShapeAsPlacedTurnedAndScaled) {
    struct Case {
        const char* at;   // where P goes
        const char* zone; // REF2
        bool inside;
    };
    const Case cases[] = {
        // The box: centre 11,0,0 after its offset; turned 90 degrees, its long side runs along world x (8..14)
        // and its doubled width along world z (-2..2).
        {"13.5 0 0", "@Box", true},
        {"11 0 1.9", "@Box", true},
        {"8 1 2", "@Box", true}, // a corner counts
        {"14.5 0 0", "@Box", false},
        {"11 0 2.5", "@Box", false},
        {"11 1.5 0", "@Box", false},
        // The sphere scales by its object's largest axis: radius 3.
        {"0 2.9 20", "@Ball", true},
        {"2.9 0 20", "@Ball", true},
        {"2.2 2.2 20", "@Ball", false},
        // The capsule along x: a straight part to x = 1.5, then a cap of radius 0.5.
        {"1.9 0 -20", "@Pill", true},
        {"0 0.45 -20", "@Pill", true},
        {"1.9 0.35 -20", "@Pill", false},
        {"0 0.6 -20", "@Pill", false},
        // The ramp rises from y -1 at z -3 to y 1 at z 3.
        {"30 0.5 2", "@Ramp", true},
        {"30 -0.5 0", "@Ramp", true},
        {"30 0.5 -2", "@Ramp", false},
        // A mesh counts the box around its vertices: x and y 0..1, z 0.
        {"-29.2 0.8 0", "@Sail", true},
        {"-29.2 0.8 0.5", "@Sail", false},
        // An object counts all its colliders; a collider named alone counts alone.
        {"5 0 40", "@Pair", true},
        {"5 0 40", "@Pair.SphereCollider", true},
        {"5 0 40", "@Pair.BoxCollider", false},
    };
    writeScene("zones", kZones);
    std::string script;
    std::vector<std::string> failures;
    int line = 0;
    for (const Case& c : cases) {
        script += std::string("teleport @P ") + c.at + "\nexpect inside @P " + c.zone + "\n";
        line += 2;
        if (!c.inside) failures.push_back(at(line) + "expected inside @P " + c.zone);
    }
    const auto r = run(script, {"--scene", "zones"});
    ASSERT_EQ(r.code, 1) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), failures.size() + 1) << r.out;
    for (std::size_t i = 0; i < failures.size(); ++i)
        EXPECT_EQ(out[i].rfind(failures[i] + ", got at ", 0), 0u) << out[i];
    EXPECT_EQ(out.back(), "12 passed, 9 failed");
}

TEST_F(ScriptPlaces, DistanceIsBetweenWorldPositions) {
    writeScene("zones", kZones);
    const auto r = run("teleport @P 0 4 43\n"
                       "expect distance @P @Pair == 5\n"
                       "expect distance @Pair @P <= 5\n"
                       "expect distance @P @Pair < 5\n",
                       {"--scene", "zones"});
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                at(4) + "expected distance @P @Pair < 5, got 5 m",
                                "2 passed, 1 failed",
                            }));
}

} // namespace
