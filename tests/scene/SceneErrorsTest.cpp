// Bad scene files: every problem is reported with its file, line, object path, Component.field and
// message, and a scene with any problem installs nothing.
#include "SceneTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace scenetest {
namespace {

// One row of the table: a scene text and the diagnostics it must give. The test uses the text
// twice, first through problemsOf, where the expected strings name it scenes/T.json, then as the
// scene "Bad" loaded into a world that already holds another scene. A new case needs a new row and
// nothing else.
struct BadScene {
    // Shown as the parameter's value and added to the failure message of the list comparison. It
    // has no part in the check itself.
    const char* what;
    // A plain C string, so a row cannot hold a NUL byte: the text would end there. Line breaks
    // inside it count, since the expected strings carry line numbers.
    const char* json;
    std::vector<std::string> expected; ///< every diagnostic, in file order
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadScene. Without it a row would be printed as the raw bytes of the struct.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.what; }

// Each scene has /Other with a Counter and /Empty with nothing, for references to land on.
const BadScene kBadScenes[] = {
    {"invalid JSON: a trailing comma, reported on its line",
     "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     {"scenes/T.json:2: not valid JSON: syntax error while parsing object key - unexpected '}'; expected string "
      "literal (column 16)"}},
    {"invalid JSON: the offending character opens its line",
     "{\"objects\": [\n  {\"name\": \"A\"}\n}\n",
     {"scenes/T.json:3: not valid JSON: syntax error while parsing array - unexpected '}'; expected ']' (column 1)"}},
    {"invalid JSON: cut short",
     "{\"objects\": [\n",
     {"scenes/T.json:2: not valid JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', "
      "or a literal (column 1)"}},
    {"invalid JSON: a number beyond a double",
     "{\"objects\": [{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}",
     {"scenes/T.json: not valid JSON: number overflow parsing '1e400'"}},
    {"numbers too large for their field",
     R"js({"objects": [ {"name": "A", "components": [ {"type": "Probe", "fields": {
  "count": 3000000000,
  "speed": 1e300
}}]}]})js",
     {"scenes/T.json:2: /A: Probe.count: 3000000000 is too large for an integer",
      "scenes/T.json:3: /A: Probe.speed: 1e+300 is too large for a float"}},
    {"not a scene object", "[1, 2]", {"scenes/T.json:1: a scene is an object {\"objects\": [...]}"}},
    {"unknown component type",
     R"js({"objects": [
  {"name": "A", "components": [
    {"type": "Nope"}
  ]}
]})js",
     {"scenes/T.json:3: /A: Nope: unknown component type"}},
    {"abstract component type",
     R"js({"objects": [ {"name": "A", "components": [ {"type": "ValueControl"} ]} ]})js",
     {"scenes/T.json:1: /A: ValueControl: component type cannot be created (it is abstract)"}},
    {"unknown field, unknown keys on an object, a component and the scene",
     R"js({"objects": [
  {"name": "A", "colour": [1, 1, 1], "components": [
    {"type": "Probe", "enable": true, "fields": {
      "speeed": 2
    }}
  ]}
], "version": 2})js",
     {"scenes/T.json:2: /A: unknown key \"colour\" in an object",
      "scenes/T.json:3: /A: Probe: unknown key \"enable\" in a component",
      "scenes/T.json:4: /A: Probe.speeed: unknown field", "scenes/T.json:7: unknown key \"version\" in a scene"}},
    {"wrong value types, one per field kind",
     R"js({"objects": [ {"name": "A", "components": [ {"type": "Probe", "fields": {
  "flag": "yes",
  "count": 2.5,
  "speed": "fast",
  "label": 3,
  "offset": [1, 2],
  "tint": "#12345",
  "target": 4,
  "counter": "Other",
  "call": null,
  "numbers": 1,
  "names": ["a", 2]
}}]}]})js",
     {"scenes/T.json:2: /A: Probe.flag: expects true or false, got \"yes\"",
      "scenes/T.json:3: /A: Probe.count: expects an integer, got 2.5",
      "scenes/T.json:4: /A: Probe.speed: expects a number, got \"fast\"",
      "scenes/T.json:5: /A: Probe.label: expects a string, got 3",
      "scenes/T.json:6: /A: Probe.offset: expects a vector [x, y, z], got [1,2]",
      "scenes/T.json:7: /A: Probe.tint: expects a colour [r, g, b], [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\", got "
      "\"#12345\"",
      "scenes/T.json:8: /A: Probe.target: expects an object path or null, got 4",
      "scenes/T.json:9: /A: Probe.counter: expects an absolute object path (\"/Root/Child\"), got \"Other\"",
      "scenes/T.json:10: /A: Probe.call: expects an action \"/Object/Path:Component.Operation\", got null",
      "scenes/T.json:11: /A: Probe.numbers: expects an array, each element an integer, got 1",
      "scenes/T.json:12: /A: Probe.names: element 1: expects a string, got 2"}},
    {"wrong types of object keys",
     R"js({"objects": [
  {"name": "A", "tag": 1, "active": "no", "rotation": [0, "90", 0], "components": {}},
  {"name": "B/C"},
  {"tag": "X"},
  "D"
]})js",
     {"scenes/T.json:2: /A: tag: expects a string, got 1",
      "scenes/T.json:2: /A: active: expects true or false, got \"no\"",
      "scenes/T.json:2: /A: rotation: expects a vector [x, y, z], got [0,\"90\",0]",
      "scenes/T.json:2: /A: components: expects an array of components, got {}",
      "scenes/T.json:3: /[1]: name: must not be empty or hold '/', got \"B/C\"",
      "scenes/T.json:4: /[2]: object needs a \"name\"",
      "scenes/T.json:5: /[3]: an object entry must be an object {\"name\": ...}, got \"D\""}},
    {"missing references: no such object, no component of the field's type, no action target",
     R"js({"objects": [
  {"name": "Other", "components": [{"type": "Counter"}]},
  {"name": "Empty"},
  {"name": "A", "components": [ {"type": "Probe", "fields": {
    "target": "/Nowhere",
    "counter": "/Empty",
    "call": "/Empty:Counter.Hit",
    "items": ["/Other", "/Other/Child"],
    "counters": ["/Other", "/Empty"],
    "calls": ["/Other:Counter.Hit", "/Other:Probe.Hit"]
  }}]}
]})js",
     {"scenes/T.json:5: /A: Probe.target: no object at /Nowhere",
      "scenes/T.json:6: /A: Probe.counter: /Empty has no Counter component",
      "scenes/T.json:7: /A: Probe.call: /Empty has no Counter component",
      "scenes/T.json:8: /A: Probe.items: element 1: no object at /Other/Child",
      "scenes/T.json:9: /A: Probe.counters: element 1: /Empty has no Counter component",
      "scenes/T.json:10: /A: Probe.calls: element 1: Probe has no operation Hit"}},
    {"wrong array length",
     R"js({"objects": [ {"name": "A", "components": [ {"type": "Probe", "fields": {
  "weights": [1, 2]
}}]}]})js",
     {"scenes/T.json:2: /A: Probe.weights: expects 3 elements, got 2"}},
    {"numbers outside declared ranges",
     R"js({"objects": [ {"name": "A", "components": [
  {"type": "Probe", "fields": { "level": 4, "ratio": -0.5, "limit": -1 }},
  {"type": "Text", "fields": { "fontSize": 0, "colour": [1, 2, 0] }}
]}]})js",
     {"scenes/T.json:2: /A: Probe.level: 4 is outside the range 0..3",
      "scenes/T.json:2: /A: Probe.ratio: -0.5 is outside the range 0..1",
      "scenes/T.json:2: /A: Probe.limit: -1 is below the minimum 0",
      "scenes/T.json:3: /A: Text.fontSize: 0 is outside the range 1..400",
      "scenes/T.json:3: /A: Text.colour: colour channels run 0..1, got [1,2,0]"}},
    {"unknown operation and unknown type in actions",
     R"js({"objects": [ {"name": "Other", "components": [{"type": "Counter"}]}, {"name": "A", "components": [ {"type": "Probe", "fields": {
  "call": "/Other:Counter.Jump",
  "calls": ["/Other:Countr.Hit"]
}}]}]})js",
     {"scenes/T.json:2: /A: Probe.call: Counter has no operation Jump",
      "scenes/T.json:3: /A: Probe.calls: element 0: unknown component type Countr in action"}},
    {"arguments that do not fit the operation, and malformed actions",
     R"js({"objects": [ {"name": "Other", "components": [{"type": "Counter"}]}, {"name": "A", "components": [ {"type": "Probe", "fields": {
  "calls": [
    "/Other:Counter.Add(2.5)",
    "/Other:Counter.Add",
    "/Other:Counter.Hit(3)",
    "/Other:Counter.Say(3)",
    "/Other:Counter.Scale(\"x\")",
    "/Other:Counter.Add(three)",
    "Other:Counter.Hit",
    "/Other.Counter.Hit"
  ]
}}]}]})js",
     {"scenes/T.json:3: /A: Probe.calls: element 0: Counter.Add takes an int argument, got (2.5)",
      "scenes/T.json:4: /A: Probe.calls: element 1: Counter.Add takes an int argument",
      "scenes/T.json:5: /A: Probe.calls: element 2: Counter.Hit takes no argument, got (3)",
      "scenes/T.json:6: /A: Probe.calls: element 3: Counter.Say takes a string argument, got (3)",
      "scenes/T.json:7: /A: Probe.calls: element 4: Counter.Scale takes a number argument, got (\"x\")",
      "scenes/T.json:8: /A: Probe.calls: element 5: bad argument (three): expected an int, a number or a \"string\"",
      "scenes/T.json:9: /A: Probe.calls: element 6: not an action: expected \"/Object/Path:Component.Operation\", "
      "optionally with an argument (3), (2.5) or (\"text\")",
      "scenes/T.json:10: /A: Probe.calls: element 7: not an action: expected \"/Object/Path:Component.Operation\", "
      "optionally with an argument (3), (2.5) or (\"text\")"}},
    {"a type's own check of its values, at the value when the file sets it, else at the component",
     R"js({"objects": [ {"name": "A", "components": [
  {"type": "Box", "fields": { "size": [1, 0, 1] }},
  {"type": "Box"}
]}]})js",
     {"scenes/T.json:2: /A: Box.size: every side must be above 0 m",
      "scenes/T.json:3: /A: Box.size: every side must be above 0 m"}},
    {"a key written twice",
     R"js({"objects": [ {"name": "A",
  "name": "B"
}]})js",
     {"scenes/T.json:2: key \"name\" appears twice"}},
    {"names the engine does not know: a mesh's shape and material, a sound's clip",
     R"js({"objects": [ {"name": "A", "components": [
  {"type": "MeshRenderer", "fields": { "shape": "cube", "material": "glas" }},
  {"type": "AudioSource", "fields": { "clip": "engin" }}
]}]})js",
     {std::string("scenes/T.json:2: /A: MeshRenderer.shape: unknown shape 'cube' (") + meshShapeNames() + ")",
      "scenes/T.json:2: /A: MeshRenderer.material: unknown material 'glas' (" + materialNames() + ")",
      "scenes/T.json:3: /A: AudioSource.clip: unknown clip 'engin' (engine, click, coin, checkpoint, alarm, countdown, "
      "splash, menu_music, drive_music, skid, thump)"}},
    {"problems deep in the hierarchy name the whole path",
     R"js({"objects": [ {"name": "Canvas", "children": [ {"name": "Panel", "children": [
  {"name": "Bar", "components": [ {"type": "Probe", "fields": { "count": true }} ]}
]}]}]})js",
     {"scenes/T.json:2: /Canvas/Panel/Bar: Probe.count: expects an integer, got true"}},
};

// WithParamInterface adds just GetParam(), because SceneTest already is a test fixture;
// TestWithParam would bring in a second testing::Test base. GoogleTest builds a new fixture for
// each row, so the world of one bad scene is not carried into the next.
class BadSceneTest : public SceneTest, public testing::WithParamInterface<BadScene> {};

// Works in two halves. The first compares the diagnostics word for word. The second loads a good
// scene, tries the bad one over it and checks that the world did not change: same scene name, same
// number of roots, same Probe at the same address and no new lifecycle event.
TEST_P(BadSceneTest, ReportsEveryProblemAndKeepsThePreviousScene) {
    const BadScene& c = GetParam();
    // EXPECT rather than ASSERT, so that a difference in wording still lets the second half run
    // and show whether the previous scene survives.
    EXPECT_EQ(problemsOf(c.json), c.expected) << c.what;

    // Must come before the bad load, or there would be nothing to keep. One root with one Probe is
    // enough: the root gives a count of 1 to compare with, and the Probe records the events it
    // receives.
    loadClean("Before", R"js({"objects": [{"name": "Kept", "components": [{"type": "Probe"}]}]})js");
    // Remembered for its address. A scene torn down and built again from the same text would look
    // equal in every value, and only the pointer would tell the difference. The test does not own
    // the Probe; the pointer is good as long as the world keeps the scene.
    Probe* kept = at("/Kept").getComponent<Probe>();
    // Filed under the same name that loadSceneNow is given next, which turns the row's text into a
    // scene change.
    scenes.texts["Bad"] = c.json;
    std::vector<Diagnostic> problems;
    // A single diagnostic is enough to make the load return false, even when the other objects of
    // the scene are sound, as /Other and /Empty are in the row on missing references.
    EXPECT_FALSE(world.loadSceneNow("Bad", &problems));
    // Only the number is compared here. The wording was checked above, and the expected strings
    // name scenes/T.json while this load asks for a scene called Bad.
    EXPECT_EQ(problems.size(), c.expected.size());
    EXPECT_EQ(world.sceneName(), "Before");
    // The row on missing references has three root objects: added beside Kept they would make 4
    // roots, and put in its place 3. A bad scene with one root would still give 1 if it replaced
    // Kept, which is why the lookup by path and the address check follow.
    EXPECT_EQ(world.roots().size(), 1u) << "nothing of the bad scene is installed";
    GameObject* stillThere = world.findPath("/Kept");
    // ASSERT, because the next line reads through the pointer.
    ASSERT_NE(stillThere, nullptr) << "the previous scene stays";
    EXPECT_EQ(stillThere->getComponent<Probe>(), kept);
    // The world holds the errors of the failed load itself, in the same number as the vector it
    // filled, so they can also be had where loadSceneNow is called without a vector.
    EXPECT_EQ(world.loadErrors().size(), c.expected.size());
    // Both events date from loading "Before". A longer list would mean that the failed load had
    // already reached the live scene before its problems were found.
    EXPECT_EQ(kept->events, (std::vector<std::string>{"create", "enable"})) << "the kept scene was not touched";
}

// ValuesIn takes the rows in table order, and the index of a row becomes the end of its test name:
// the trailing comma case ends in /0. A row put in the middle therefore renames the tests of the
// rows after it.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneTest, testing::ValuesIn(kBadScenes));

// Places three faults so that each lies behind another: an unknown type first in the component
// list, a bad value in the component after it, and a missing reference in a child object. Stopping
// at the first would hide the other two.
TEST_F(SceneTest, BadComponentDoesNotStopTheRestOfTheObject) {
    // The object still gets its other components and children read, so their problems are reported too.
    const auto problems = problemsOf(R"js({"objects": [
  {"name": "A", "components": [ {"type": "Nope"}, {"type": "Probe", "fields": {"count": "x"}} ],
   "children": [ {"name": "B", "components": [ {"type": "Probe", "fields": {"target": "/A/C"}} ]} ]}
]})js");
    EXPECT_EQ(problems, (std::vector<std::string>{"scenes/T.json:2: /A: Nope: unknown component type",
                                                  "scenes/T.json:2: /A: Probe.count: expects an integer, got \"x\"",
                                                  "scenes/T.json:3: /A/B: Probe.target: no object at /A/C"}));
}

TEST_F(SceneTest, MissingSceneIsReportedByName) {
    // Handed to the world by pointer, so it has to stay alive for both loads below.
    JsonSceneSource files(STUNTFALL_TEST_CONTENT);
    world.setSceneSource(&files);
    std::vector<Diagnostic> problems;
    EXPECT_FALSE(world.loadSceneNow("scene_nothing_here", &problems));
    // ASSERT, because problems[0] is read next and an empty vector has no such element.
    ASSERT_EQ(problems.size(), 1u);
    // The file is given relative to the content root: the scene name with scenes/ before it and
    // .json after it.
    EXPECT_EQ(problems[0].file, "scenes/scene_nothing_here.json");
    // As a plain path this name leads back into the scenes folder, to the scene_basic file that
    // another test loads. The refusal therefore comes from the form of the name and not from a
    // file that is absent.
    EXPECT_FALSE(world.loadSceneNow("../scenes/scene_basic", &problems)) << "names stay inside the scenes folder";
}

} // namespace
} // namespace scenetest
