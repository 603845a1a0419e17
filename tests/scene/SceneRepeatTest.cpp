// The compact forms: an object repeated in a grid with {i}/{n} in its strings, and "each" lists of paths.
#include "SceneTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace scenetest {
namespace {

// This scene holds references that point forward in the file: the level buttons call /Menu, and
// the Probe on Menu names Coin copies declared after it. Paths must therefore resolve whatever the
// order of objects. The counters list asks for two of the three coins, so an each list may cover
// just part of a repeat.
const char* kLevelGrid = R"js({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Ramptrack", "children": [
      {"name": "Level{i}", "repeat": {"count": 15, "columns": 5, "step": [180, 0, 0], "rowStep": [0, -110, 0]},
       "position": [0, 0, 1],
       "components": [
         {"type": "RectLayout", "fields": {"offset": [-360, 110, 0]}},
         {"type": "Button", "fields": {"label": "Level {n}", "onClick": ["/Menu:Counter.Add({i})"]}}
       ],
       "children": [{"name": "Lock{i}", "components": [{"type": "Text", "fields": {"text": "{n}"}}]}]}
    ]}
  ]},
  {"name": "Menu", "components": [
    {"type": "Counter"},
    {"type": "Probe", "fields": {
      "items": {"each": "/Canvas/Ramptrack/Level{i}", "count": 15},
      "counters": {"each": "/Coin{n}", "count": 2},
      "names": {"each": "name {n}", "count": 3},
      "target": "/Canvas/Ramptrack/Level14/Lock14"
    }}
  ]},
  {"name": "Coin{n}", "repeat": {"count": 3, "step": [0, 0, 5]}, "position": [1, 0, 0],
   "components": [{"type": "Counter", "fields": {"hits": 0}}]}
]})js";

TEST_F(SceneTest, RepeatMakesAGridOfCopiesWithTheirIndexInEveryString) {
    loadClean("Grid", kLevelGrid);
    GameObject& track = at("/Canvas/Ramptrack");
    // Stops the test here if the count is wrong, because the loops below index children up to 14.
    ASSERT_EQ(track.childCount(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(track.child(i)->name(), "Level" + std::to_string(i)) << "copies keep file order";

    // Copy 13 sits in column 3 of row 2: moved by 3 steps and 2 row steps, in its layout rather than its transform.
    GameObject& level13 = at("/Canvas/Ramptrack/Level13");
    // With 5 columns, index 13 gives column 13 % 5 = 3 and row 13 / 5 = 2. The offset becomes x =
    // -360 + 540 = 180 and y = 110 - 220 = -110.
    EXPECT_EQ(level13.getComponent<RectLayout>()->offset, Vec3(-360 + 3 * 180, 110 - 2 * 110, 0));
    // The position keeps its written value, which shows the step was not applied a second time to
    // the transform.
    EXPECT_EQ(level13.localPosition(), Vec3(0, 0, 1));
    // Copy 0 moves by zero steps, so the values in the file are those of the first copy.
    EXPECT_EQ(at("/Canvas/Ramptrack/Level0").getComponent<RectLayout>()->offset, Vec3(-360, 110, 0));
    EXPECT_EQ(level13.getComponent<Button>()->label, "Level 14");
    // Lock{i} has no repeat of its own, so its name takes index 13 and its text 13 + 1 = 14 from
    // the enclosing level.
    EXPECT_EQ(at("/Canvas/Ramptrack/Level13/Lock13").getComponent<Text>()->text, "14")
        << "children of a copy share its index";

    // Add stores its argument in lastInt, which starts at 0, so 13 can only come from the click
    // below.
    auto& menu = *at("/Menu").getComponent<Counter>();
    ASSERT_TRUE(level13.getComponent<Button>()->click());
    EXPECT_EQ(menu.lastInt, 13) << "actions of a copy carry its index";

    auto& probe = *at("/Menu").getComponent<Probe>();
    ASSERT_EQ(probe.items.size(), 15u);
    // Compares object identity rather than names, so element i must be the very child at index i,
    // in the same order.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(probe.items[i].get(), track.child(i));
    EXPECT_EQ(probe.target.get(), &at("/Canvas/Ramptrack/Level14/Lock14"));
    // For a list of strings the expanded text is itself the value and no object is looked up.
    EXPECT_EQ(probe.names, (std::vector<std::string>{"name 1", "name 2", "name 3"}));

    // Without a layout a copy moves by its position; {n} counts from 1.
    EXPECT_EQ(at("/Coin1").localPosition(), Vec3(1, 0, 0));
    // Coin3 has index 2, so z is 2 * 5 = 10 while x keeps the written 1.
    EXPECT_EQ(at("/Coin3").localPosition(), Vec3(1, 0, 10));
    ASSERT_EQ(probe.counters.size(), 2u);
    // The path names an object, but the field holds a Counter reference, so it resolves to that
    // component on Coin2.
    EXPECT_EQ(probe.counters[1].get(), at("/Coin2").getComponent<Counter>());
}

TEST_F(SceneTest, NestedRepeatsUseTheInnermostIndexAndCountZeroMakesNothing) {
    loadClean("Nested", R"js({"objects": [
      {"name": "Row{i}", "repeat": {"count": 2, "step": [0, 10, 0]}, "children": [
        {"name": "Cell{i}", "repeat": {"count": 3, "step": [1, 0, 0]}, "components": [
          {"type": "Probe", "fields": {"label": "{n}"}}]}
      ]},
      {"name": "Ghost", "repeat": {"count": 0}}
    ]})js");
    EXPECT_EQ(at("/Row1").localPosition(), Vec3(0, 10, 0));
    // A local position, so the 10 that moved Row1 doesn't appear here; the cell's own index 2
    // gives x = 2.
    EXPECT_EQ(at("/Row1/Cell2").localPosition(), Vec3(2, 0, 0));
    // The inner index 2 gives "3"; had the outer index 1 been used, the label would be "2".
    EXPECT_EQ(at("/Row1/Cell2").getComponent<Probe>()->label, "3");
    // Row0 and Row1 are the two roots; a count of 0 is accepted as valid and adds none.
    EXPECT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.findPath("/Ghost"), nullptr);
}

TEST_F(SceneTest, ProblemsInRepeatsAndEachLists) {
    const auto problems = problemsOf(R"js({"objects": [
  {"name": "L{i}", "repeat": {"count": 4},
   "components": [{"type": "Probe", "fields": {"speeed": 1, "target": "/Missing{i}"}}]},
  {"name": "B", "repeat": {"count": -1, "columns": 0, "stride": 1},
   "components": [{"type": "Nope"}]},
  {"name": "C", "repeat": [3]},
  {"name": "D", "components": [{"type": "Probe", "fields": {
    "items": {"each": "/L{i}", "count": 5},
    "counters": {"each": "/L{i}", "count": 2, "from": 1},
    "names": {"each": 7},
    "weights": {"each": "/L{i}", "count": 2},
    "count": {"each": "/L{i}", "count": 2}
  }}]}
]})js");
    // Comparing the whole list fixes the order and rules out extra reports. Checking carries on
    // past a bad value: B has an invalid count, yet its unknown component is still reported. The
    // items list asks for L0 to L4 while four copies exist, so elements 0 to 3 resolve and element
    // 4 is reported.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  // A fault of the repeated object itself is reported once; one that depends on the index, per copy.
                  "scenes/T.json:3: /L0: Probe.speeed: unknown field",
                  "scenes/T.json:3: /L0: Probe.target: no object at /Missing0",
                  "scenes/T.json:3: /L1: Probe.target: no object at /Missing1",
                  "scenes/T.json:3: /L2: Probe.target: no object at /Missing2",
                  "scenes/T.json:3: /L3: Probe.target: no object at /Missing3",
                  "scenes/T.json:4: repeat: unknown key \"stride\" in a repeat",
                  "scenes/T.json:4: repeat.count: must be 0..10000",
                  "scenes/T.json:4: repeat.columns: must be at least 1",
                  "scenes/T.json:5: /B: Nope: unknown component type",
                  "scenes/T.json:6: repeat: expects {\"count\": n, \"columns\": c, \"step\": [x, y, z], \"rowStep\": "
                  "[x, y, z]}, got [3]",
                  "scenes/T.json:8: /D: Probe.items: element 4: no object at /L4",
                  "scenes/T.json:9: /D: Probe.counters: unknown key \"from\" in an each list",
                  "scenes/T.json:10: /D: Probe.names: each expects a path string with {i}, got 7",
                  "scenes/T.json:10: /D: Probe.names: each needs a count of 0..100000",
                  "scenes/T.json:11: /D: Probe.weights: expects 3 elements, got 2",
                  "scenes/T.json:11: /D: Probe.weights: element 0: expects a number, got \"/L0\"",
                  "scenes/T.json:11: /D: Probe.weights: element 1: expects a number, got \"/L1\"",
                  "scenes/T.json:12: /D: Probe.count: expects an integer, got {\"each\":\"/L{i}\",\"count\":2}",
              }));
}

} // namespace
} // namespace scenetest
