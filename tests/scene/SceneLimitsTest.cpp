// Hostile scene files: each is refused quickly, with a located diagnostic, before anything is built, and
// nothing a shipped scene does comes near a limit.
#include "engine/scene/SceneLimits.h"

#include "SceneTestSupport.h"

namespace scenetest {
namespace {

// n objects, each the only child of the one before, under /objects; the deepest sits on the last line.
std::string nestedChildren(int n) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < n; ++i) text += (i ? ",\n\"children\": [" : "") + std::string("{\"name\": \"L\"");
    text += "\n, \"components\": [{\"type\": \"Probe\", \"fields\": {\"label\": \"deepest\"}}]";
    for (int i = 0; i < n; ++i) text += i + 1 < n ? "}]" : "}";
    return text + "]}";
}

TEST_F(SceneTest, BytesAfterTheDocumentAreAnErrorNotAHang) {
    using namespace std::string_literals;
    EXPECT_EQ(problemsOf("0\0"s),
              (std::vector<std::string>{"scenes/T.json:1: not valid JSON: a NUL byte (a scene file is text)"}));
    EXPECT_EQ(problemsOf("{\"objects\": []}\n\0{\"objects\": 5}"s),
              (std::vector<std::string>{"scenes/T.json:2: not valid JSON: a NUL byte (a scene file is text)"}));
    EXPECT_EQ(problemsOf("{\"objects\": []} x"s).size(), 1u) << "other trailing bytes were refused already";
}

TEST_F(SceneTest, NestedRepeatsAreCountedBeforeAnythingIsBuilt) {
    // A hundred-odd bytes asking for 10^8 objects.
    const std::string tiny =
        R"js({"objects":[{"name":"A{i}","repeat":{"count":10000},"children":[{"name":"B{i}","repeat":{"count":10000}}]}]})js";
    EXPECT_EQ(problemsOf(tiny),
              (std::vector<std::string>{"scenes/T.json:1: /A{i}: more than 50000 objects, the most a scene may have "
                                        "(every repeated copy counts)"}));
    // Components multiply too; the message names the root entry that asks for the most.
    EXPECT_EQ(problemsOf(R"js({"objects": [
  {"name": "Small"},
  {"name": "Many{i}", "repeat": {"count": 10000}, "components": [
    {"type": "Counter"}, {"type": "Counter"}, {"type": "Counter"}, {"type": "Counter"}, {"type": "Counter"},
    {"type": "Counter"}, {"type": "Counter"}, {"type": "Counter"}, {"type": "Counter"}, {"type": "Counter"},
    {"type": "Counter"}]}
]})js"),
              (std::vector<std::string>{"scenes/T.json:3: /Many{i}: more than 100000 components, the most a scene may "
                                        "have (every repeated copy counts)"}));
    // A long string in every copy: the scene would cost far more than its file.
    const std::string name(4000, 'n');
    EXPECT_EQ(problemsOf("{\"objects\": [{\"name\": \"" + name + "{i}\", \"repeat\": {\"count\": 10000}}]}"),
              (std::vector<std::string>{"scenes/T.json:1: /" + name +
                                        "{i}: more than 32 MiB written out with every repeat and each list, the most a "
                                        "scene may have (every repeated copy counts)"}));
    // Right at the limit it loads.
    loadClean("Grid", R"js({"objects": [{"name": "R{i}", "repeat": {"count": 100},
      "children": [{"name": "C{i}", "repeat": {"count": 499}}]}]})js");
    EXPECT_EQ(world.roots().size(), 100u);
}

TEST_F(SceneTest, DeepNestingIsALocatedErrorNotACrash) {
    const int depth = engine::SceneLimits::kMaxObjectDepth;
    loadClean("Deep", nestedChildren(depth));
    std::string path;
    for (int i = 0; i < depth; ++i) path += "/L";
    EXPECT_NE(world.findPath(path), nullptr);
    // Line numbers still land on the deepest value.
    EXPECT_EQ(problemsOf(nestedChildren(depth)), std::vector<std::string>{}) << "the same file builds again";
    std::string deepWithError = nestedChildren(depth);
    deepWithError.replace(deepWithError.find("\"label\": \"deepest\""), 18, "\"count\": \"x\"");
    const auto problems = problemsOf(deepWithError);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "scenes/T.json:" + std::to_string(depth + 1) + ": " + path +
                               ": Probe.count: expects an integer, got \"x\"");

    std::string emptyChildren = nestedChildren(depth);
    emptyChildren.insert(emptyChildren.find("\n, \"components\""), ", \"children\": []");
    EXPECT_EQ(problemsOf(emptyChildren), std::vector<std::string>{}) << "no children, no deeper level";
    EXPECT_EQ(problemsOf(nestedChildren(depth + 1)),
              (std::vector<std::string>{"scenes/T.json:" + std::to_string(depth + 1) + ": objects nest deeper than " +
                                        std::to_string(depth) + " levels"}));
    // 10,000 levels (290 KB) once overflowed the stack; JSON nesting is refused before it is parsed.
    const auto tooDeep = problemsOf(nestedChildren(10000));
    ASSERT_EQ(tooDeep.size(), 1u);
    EXPECT_EQ(tooDeep[0], "scenes/T.json:64: arrays and objects nest deeper than 128 levels");
    EXPECT_EQ(problemsOf("{\"objects\": [], \"x\": " + std::string(200000, '[') + std::string(200000, ']') + "}"),
              (std::vector<std::string>{"scenes/T.json:1: arrays and objects nest deeper than 128 levels"}));
}

TEST_F(SceneTest, AFileOfManyProblemsListsTheFirstAndCountsTheRest) {
    const auto problems = problemsOf(R"js({"objects": [{"name": "P{i}", "repeat": {"count": 5000},
      "components": [{"type": "Probe", "fields": {"target": "/Missing{i}"}}]}]})js");
    ASSERT_EQ(problems.size(), engine::SceneLimits::kMaxReports + 1);
    EXPECT_EQ(problems.front(), "scenes/T.json:2: /P0: Probe.target: no object at /Missing0");
    EXPECT_EQ(problems.back(), "scenes/T.json: more problems, not listed: a file lists its first 200");
}

} // namespace
} // namespace scenetest
