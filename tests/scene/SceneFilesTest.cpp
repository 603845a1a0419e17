// Scenes read from content folders: loading by name, listing a content root's scenes, and the game's own
// scenes loading without a single diagnostic.
#include <filesystem>
#include <fstream>

#include "SceneTestSupport.h"
#include "app/TypeRegistration.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/SceneLimits.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

namespace scenetest {
namespace {

namespace fs = std::filesystem;

// Goes through a real file, from name to component values. The offset, label and font size must
// agree with what scene_basic.json holds, so a change there has to be made here too.
TEST_F(SceneTest, LoadsASceneFileByName) {
    JsonSceneSource files(STUNTFALL_TEST_CONTENT);
    world.setSceneSource(&files);
    // ASSERT, since the lookups below need the scene's objects to be there.
    ASSERT_TRUE(world.loadSceneNow("scene_basic"));
    EXPECT_EQ(at("/Canvas/Play").getComponent<RectLayout>()->offset, Vec3(0, -120, 0));
    EXPECT_EQ(at("/Canvas/Play").getComponent<Button>()->label, "Play");
    EXPECT_EQ(at("/Canvas/Title").getComponent<Text>()->fontSize, 64);
}

class TempContent : public testing::Test {
protected:
    // Creates scenes on the way to scenes/levels. The members are initialised before this body
    // runs, so root can already be used.
    TempContent() { fs::create_directories(root / "scenes" / "levels"); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // when write returns. It creates the file but no folders; a test that writes elsewhere has to
    // create the folder first.
    void write(const fs::path& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    testsupport::TempDir dir{"scene"}; ///< a name of its own: tests run side by side in processes alike
    // Has to stay below dir: members are initialised in the order they are declared, and this one
    // refers to what dir.path() returns.
    const fs::path& root = dir.path();
};

TEST_F(TempContent, CatalogListsEverySceneBelowTheScenesFolderSorted) {
    write("scenes/Menu.json", "{}");
    write("scenes/Gameplay.json", "{}");
    write("scenes/levels/Level1.json", "{}");
    write("scenes/notes.txt", "not a scene");
    write("Loose.json", "{}");
    SceneCatalog catalog(root.string());
    // Names are relative to scenes and carry no extension. Capitals sort before small letters, so
    // levels/Level1 comes after Menu.
    EXPECT_EQ(catalog.sceneNames(), (std::vector<std::string>{"Gameplay", "Menu", "levels/Level1"}));
    EXPECT_TRUE(catalog.contains("levels/Level1"));
    EXPECT_FALSE(catalog.contains("Loose"));
    // A content root that does not exist gives an empty list rather than an exception.
    EXPECT_TRUE(SceneCatalog((root / "missing").string()).sceneNames().empty());
}

TEST_F(TempContent, AFileLargerThanTheLimitIsRefusedWhetherSceneOrIncluded) {
    fs::create_directories(root / "parts");
    write("scenes/Includes.json", R"js({"objects": [{"include": "parts/huge.json"}]})js");
    for (const char* huge : {"scenes/Huge.json", "parts/huge.json"}) {
        // resize_file needs an existing file, so an empty one is made first.
        write(huge, "");
        // One byte over is the smallest size that must be refused.
        fs::resize_file(root / huge, SceneLimits::kMaxFileBytes + 1); // zeros, sparse on disk
    }
    const std::string tooLarge = ": larger than 64 MiB, the most a scene file may hold";
    Log log;
    MemoryStore store;
    RecordingPlatform platform;
    // Stays empty, as neither scene gets as far as a component.
    TypeRegistry types;
    World world(types, Services{log, store, platform});
    JsonSceneSource source(root.string());
    for (auto [scene, expected] : {std::pair{"Huge", "scenes/Huge.json"}, {"Includes", "parts/huge.json"}}) {
        std::vector<std::unique_ptr<GameObject>> roots;
        std::vector<Diagnostic> problems;
        EXPECT_FALSE(source.build(world, scene, roots, problems));
        // Zeros are not valid JSON either, so a single problem, about size, shows that the content
        // was not parsed.
        ASSERT_EQ(problems.size(), 1u) << scene;
        EXPECT_EQ(problems[0].toString(), expected + tooLarge);
    }
}

TEST(ShippedContent, EverySceneLoadsClean) {
    Log log;
    MemoryStore store;
    RecordingPlatform platform;
    TypeRegistry types;
    // Must come before any build, or the components would be reported as unknown types.
    registerAllTypes(types);
    World world(types, Services{log, store, platform});
    world.content().setRoot(STUNTFALL_CONTENT); // level files named by the scenes
    JsonSceneSource source(STUNTFALL_CONTENT);
    const auto names = SceneCatalog(STUNTFALL_CONTENT).sceneNames();
    // Without this an empty list would skip the loop and pass with nothing checked.
    ASSERT_FALSE(names.empty()) << "no scenes under " << STUNTFALL_CONTENT << "/scenes";
    for (const std::string& name : names) {
        std::vector<std::unique_ptr<GameObject>> roots;
        std::vector<Diagnostic> problems;
        // EXPECT, so one bad scene does not keep the rest from being checked.
        EXPECT_TRUE(source.build(world, name, roots, problems)) << name;
        for (auto& d : problems) ADD_FAILURE() << d.toString();
        EXPECT_FALSE(roots.empty()) << name << " has no objects";
    }
}

} // namespace
} // namespace scenetest
