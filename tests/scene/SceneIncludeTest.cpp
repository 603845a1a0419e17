// Included files: a list of objects written once in its own file and read where a scene includes it, with
// problems reported against the file they are in.
#include "SceneTestSupport.h"

namespace scenetest {

// parts/wheels.json is read in at two places: through cars.json below /Cars, and directly among
// the roots. That gives two objects called Wheel, at /Cars/Wheel and /Wheel, which the checks
// below tell apart by position and address.
TEST_F(SceneIncludeTest, IncludedObjectsStandWhereTheIncludeIsAndLinkBothWays) {
    files["parts/cars.json"] = R"js({"objects": [
  {"name": "Car0", "components": [{"type": "Probe", "fields": {"target": "/Sign"}}]},
  {"include": "parts/wheels.json"}
]})js";
    files["parts/wheels.json"] = R"js({"objects": [{"name": "Wheel", "components": [{"type": "Counter"}]}]})js";
    // The third root is an include entry, which leaves no object of its own: the roots are Sign,
    // Cars and Wheel, and Cars holds Car0, Wheel and Last.
    const char* scene = R"js({"objects": [
  {"name": "Sign", "components": [{"type": "Probe", "fields": {"counter": "/Cars/Wheel"}}]},
  {"name": "Cars", "children": [{"include": "parts/cars.json"}, {"name": "Last"}]},
  {"include": "parts/wheels.json"}
]})js";
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> problems;
    ASSERT_TRUE(build(scene, roots, problems)) << testing::PrintToString(problems);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[2]->name(), "Wheel") << "an include among the roots";
    GameObject& cars = *roots[1];
    ASSERT_EQ(cars.childCount(), 3);
    EXPECT_EQ(cars.child(0)->name(), "Car0");
    EXPECT_EQ(cars.child(1)->name(), "Wheel") << "nested include, in order";
    EXPECT_EQ(cars.child(2)->name(), "Last");
    // The file writes /Sign, a path that starts at the root of the including scene and not at the
    // file.
    EXPECT_EQ(cars.child(0)->getComponent<Probe>()->target.get(), roots[0].get()) << "from the file into the scene";
    // Compares addresses, because the Wheel among the roots has a Counter as well and only the one
    // below Cars is meant.
    EXPECT_EQ(roots[0]->getComponent<Probe>()->counter.get(), cars.child(1)->getComponent<Counter>())
        << "from the scene into the file";
}

struct BadInclude {
    const char* what;
    // Put into a scene text without line breaks, so a problem with the entry itself is expected at
    // scenes/T.json:1.
    const char* entry; ///< the scene's only object entry
    // A fault in the entry is reported against the scene, a fault in what it brings against the
    // included file and its line there.
    std::vector<std::string> expected;
};
void PrintTo(const BadInclude& c, std::ostream* os) { *os << c.what; }

const BadInclude kBadIncludes[] = {
    {"a file that is not there",
     R"js({"include": "parts/none.json"})js",
     {"scenes/T.json:1: include: no such file: parts/none.json"}},
    {"a way out of the content root",
     R"js({"include": "../secret.json"})js",
     {"scenes/T.json:1: include: expects a .json file below the content root (\"cars/Cars.json\"), got "
      "\"../secret.json\""}},
    {"not a JSON file",
     R"js({"include": "parts/notes.txt"})js",
     {"scenes/T.json:1: include: expects a .json file below the content root (\"cars/Cars.json\"), got "
      "\"parts/notes.txt\""}},
    {"an include with more keys",
     R"js({"include": "parts/good.json", "name": "X"})js",
     {"scenes/T.json:1: unknown key \"name\" in an include"}},
    {"files that include each other",
     R"js({"include": "parts/loop-a.json"})js",
     {"parts/loop-b.json:1: include: parts/loop-a.json includes itself"}},
    {"invalid JSON in the included file, at its own line",
     R"js({"include": "parts/broken.json"})js",
     {"parts/broken.json:2: not valid JSON: syntax error while parsing object key - unexpected '}'; expected string "
      "literal (column 16)"}},
    {"a bad field in the included file, at its own line",
     R"js({"include": "parts/bad-field.json"})js",
     {"parts/bad-field.json:3: /Car: Probe.count: expects an integer, got \"many\""}},
    {"a NUL byte in the included file, at its own line",
     R"js({"include": "parts/nul.json"})js",
     {"parts/nul.json:2: not valid JSON: a NUL byte (a scene file is text)"}},
    {"arrays nested past the limit in the included file",
     R"js({"include": "parts/nested.json"})js",
     {"parts/nested.json:1: arrays and objects nest deeper than 128 levels"}},
    {"a number too large for a double in the included file",
     R"js({"include": "parts/overflow.json"})js",
     {"parts/overflow.json: not valid JSON: number overflow parsing '1e400'"}},
    {"includes nested deeper than the limit, where the last include stands",
     R"js({"include": "parts/chain0.json"})js",
     {"parts/chain7.json:1: include: includes nest deeper than 8"}},
};

class BadIncludeTest : public SceneIncludeTest, public testing::WithParamInterface<BadInclude> {};

// Every row sees the same set of files. parts/none.json and parts/notes.txt have no entry in it,
// yet only the first is reported as absent: the form of a name is judged before the file is looked
// for.
TEST_P(BadIncludeTest, IsReportedInTheFileWhereItIs) {
    // Present and valid, so that the extra key "name" is the only thing wrong in its row.
    files["parts/good.json"] = R"js({"objects": []})js";
    files["parts/loop-a.json"] = R"js({"objects": [{"include": "parts/loop-b.json"}]})js";
    // The scene opens loop-a, which opens loop-b, which asks for loop-a while that is still being
    // read. The circle closes here, so the report names loop-b.
    files["parts/loop-b.json"] = R"js({"objects": [{"include": "parts/loop-a.json"}]})js";
    files["parts/broken.json"] = "{\"objects\": [\n  {\"name\": \"A\",}\n]}";
    files["parts/bad-field.json"] = R"js({"objects": [
  {"name": "Car", "components": [{"type": "Probe", "fields": {
    "count": "many"}}]}
]})js";
    files["parts/nul.json"] = std::string("{\"objects\": [\n\0]}", 17);
    // 200 arrays inside the outer object make 201 levels, over the limit of 128. They are closed
    // properly, so depth is the fault, and the unknown key "x" is not reported beside it.
    files["parts/nested.json"] = "{\"objects\": [], \"x\": " + std::string(200, '[') + std::string(200, ']') + "}";
    files["parts/overflow.json"] = R"js({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})js";
    // chain0 is the first include and chain7 the eighth, the last one allowed. The entry inside
    // chain7 would be the ninth, so the problem is reported there. chain8 exists, which rules out
    // a report of an absent file.
    for (int k = 0; k < 9; ++k)
        files["parts/chain" + std::to_string(k) + ".json"] =
            R"js({"objects": [{"include": "parts/chain)js" + std::to_string(k + 1) + R"js(.json"}]})js";
    EXPECT_EQ(includeProblems(std::string(R"js({"objects": [)js") + GetParam().entry + "]}"), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, BadIncludeTest, testing::ValuesIn(kBadIncludes));

// Goes through problemsOf instead of includeProblems, so there is nothing to read included files
// from. The include is then refused as such, with no word about whether parts/cars.json exists.
TEST_F(SceneIncludeTest, ASceneBuiltWithoutFilesCannotInclude) {
    EXPECT_EQ(problemsOf(R"js({"objects": [{"include": "parts/cars.json"}]})js"),
              (std::vector<std::string>{"scenes/T.json:1: include: this scene cannot include files"}));
}

} // namespace scenetest
