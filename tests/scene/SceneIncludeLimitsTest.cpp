// A scene's limits count what its included files bring: their objects and components (once per copy of a
// repeat around the include), the depth their objects stand at, and their problems; a file included many
// times over is read once and cannot make the check long.
#include "SceneTestSupport.h"
#include "engine/scene/SceneLimits.h"

namespace scenetest {
namespace {

using engine::SceneLimits;

// A file whose one object entry makes n copies: n objects.
std::string fileOfCopies(int n) {
    return R"js({"objects": [{"name": "C{i}", "repeat": {"count": )js" + std::to_string(n) + "}}]}";
}

// {"objects": [...]} with `entry` written n times, one a line from line 2.
std::string fileListing(const std::string& entry, int n) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < n; ++i) text += (i ? ",\n" : "\n") + entry;
    return text + "\n]}";
}

// n objects, each the only child of the one before, one a line; the innermost holds `innermost`.
std::string nestedObjects(int n, const std::string& innermost) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "{\"name\": \"L\", \"children\": [\n";
    text += innermost;
    for (int i = 0; i < n; ++i) text += "]}";
    return text;
}

std::string overObjects(const std::string& where) {
    return where + ": more than 50000 objects, the most a scene may have (every repeated copy counts)";
}

TEST_F(SceneIncludeTest, IncludesTogetherPassTheObjectLimit) {
    files["parts/rows.json"] = fileOfCopies(10000);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> problems;
    ASSERT_TRUE(build(fileListing(R"js({"include": "parts/rows.json"})js", 2), roots, problems))
        << testing::PrintToString(problems);
    EXPECT_EQ(roots.size(), 20000u);
    EXPECT_EQ(reads["parts/rows.json"], 1) << "read and parsed once, however often it is included";

    // Each include alone is well within the limit; five of them and one more object are not.
    std::string five = fileListing(R"js({"include": "parts/rows.json"})js", 5);
    five.insert(five.rfind(']'), ",\n{\"name\": \"Last\"}\n");
    EXPECT_EQ(includeProblems(five), (std::vector<std::string>{overObjects("scenes/T.json:2")}));
}

TEST_F(SceneIncludeTest, AnIncludeInsideARepeatCountsOncePerCopy) {
    const std::string lot = R"js({"objects": [{"name": "Lot{i}", "repeat": {"count": 1000},
      "children": [{"include": "parts/car.json"}]}]})js";
    files["parts/car.json"] = fileOfCopies(50);
    EXPECT_EQ(includeProblems(lot), (std::vector<std::string>{overObjects("scenes/T.json:1: /Lot{i}")}));

    // Within the limit every copy gets the file's objects; the file is read once, and a fault in it is
    // reported once, at its own line.
    files["parts/car.json"] = R"js({"objects": [{"name": "Body"},
  {"name": "Wheel{n}", "components": [{"type": "Probe", "fields": {"label": "lot {i}"}}]}]})js";
    reads.clear();
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> problems;
    ASSERT_TRUE(build(lot, roots, problems)) << testing::PrintToString(problems);
    ASSERT_EQ(roots.size(), 1000u);
    ASSERT_EQ(roots[999]->childCount(), 2);
    EXPECT_EQ(roots[999]->child(1)->name(), "Wheel1000");
    EXPECT_EQ(roots[999]->child(1)->getComponent<Probe>()->label, "lot 999");
    EXPECT_EQ(reads["parts/car.json"], 1);
    files["parts/car.json"] = R"js({"objects": [{"name": "Body"},
  {"name": "Wheel", "components": [{"type": "Probe", "fields": {"count": "four"}}]}]})js";
    EXPECT_EQ(
        includeProblems(lot),
        (std::vector<std::string>{"parts/car.json:2: /Lot0/Wheel: Probe.count: expects an integer, got \"four\""}));
}

TEST_F(SceneIncludeTest, AnIncludeNamedForEachCopyIsCountedForEachCopy) {
    // Copy 2 reads a file of 60,100 objects; counting copy 0's file three times would let it through.
    const std::string rows = R"js({"objects": [{"name": "Row{i}", "repeat": {"count": 3},
      "children": [{"include": "parts/row{i}.json"}]}]})js";
    files["parts/row0.json"] = R"js({"objects": [{"name": "A"}]})js";
    files["parts/row1.json"] = R"js({"objects": [{"name": "B"}]})js";
    files["parts/row2.json"] = R"js({"objects": [{"name": "R{i}", "repeat": {"count": 100},
      "children": [{"name": "C{i}", "repeat": {"count": 600}}]}]})js";
    EXPECT_EQ(includeProblems(rows), (std::vector<std::string>{overObjects("scenes/T.json:1: /Row{i}")}));

    files["parts/row2.json"] = R"js({"objects": [{"name": "C"}]})js";
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> problems;
    ASSERT_TRUE(build(rows, roots, problems)) << testing::PrintToString(problems);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[1]->child(0)->name(), "B");
    EXPECT_EQ(roots[2]->child(0)->name(), "C");
}

TEST_F(SceneIncludeTest, IncludedObjectsStandAtTheDepthOfTheInclude) {
    // 40 levels in the scene and 8 in the file are the 48 a scene may have; a ninth is refused in the file.
    const std::string scene = "{\"objects\": [" + nestedObjects(40, R"js({"include": "parts/deep.json"})js") + "]}";
    files["parts/deep.json"] = "{\"objects\": [\n" + nestedObjects(7, "{\"name\": \"Last\"}") + "]}";
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::string> problems;
    EXPECT_TRUE(build(scene, roots, problems)) << testing::PrintToString(problems);
    files["parts/deep.json"] = "{\"objects\": [\n" + nestedObjects(8, "{\"name\": \"Last\"}") + "]}";
    EXPECT_EQ(includeProblems(scene),
              (std::vector<std::string>{"parts/deep.json:9: objects nest deeper than 48 levels"}));
}

TEST_F(SceneIncludeTest, FilesIncludingEachOtherManyTimesOverAreRefusedQuickly) {
    // Thirty includes of the next file on each of seven levels: 30^7 include entries, from a few KB.
    for (int level = 0; level < 7; ++level)
        files["parts/f" + std::to_string(level) + ".json"] =
            fileListing(R"js({"include": "parts/f)js" + std::to_string(level + 1) + R"js(.json"})js", 30);
    files["parts/f7.json"] = R"js({"objects": []})js";
    EXPECT_EQ(includeProblems(R"js({"objects": [{"include": "parts/f0.json"}]})js"),
              (std::vector<std::string>{"scenes/T.json:1: more than 32 MiB written out with every repeat and each "
                                        "list, the most a scene may have (every repeated copy counts)"}));
}

TEST_F(SceneIncludeTest, TheProblemsOfAllFilesShareOneList) {
    files["parts/bad.json"] = R"js({"objects": [{"name": "P{i}", "repeat": {"count": 150},
      "components": [{"type": "Probe", "fields": {"target": "/Missing{i}"}}]}]})js";
    const auto problems = includeProblems(R"js({"objects": [{"name": "Q{i}", "repeat": {"count": 150},
      "components": [{"type": "Probe", "fields": {"target": "/Gone{i}"}}]}, {"include": "parts/bad.json"}]})js");
    ASSERT_EQ(problems.size(), SceneLimits::kMaxReports + 1);
    const auto fromFile = std::count_if(problems.begin(), problems.end(),
                                        [](const std::string& p) { return p.starts_with("parts/bad.json:2: "); });
    EXPECT_EQ(fromFile, 50) << "150 from the scene, then the file's first 50";
    EXPECT_EQ(problems.back(), "scenes/T.json: more problems, not listed: a file lists its first 200");
}

} // namespace
} // namespace scenetest
