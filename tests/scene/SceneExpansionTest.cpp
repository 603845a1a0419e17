// Load-time expansion: a short description in a file stands for children and components that the scene
// then holds as if the file had listed them, with located errors when the description is bad.
#include "engine/scene/SceneExpansion.h"

#include <stdexcept>

#include "SceneTestSupport.h"

namespace scenetest {
namespace {

/// Stands for `wheels` children (Wheel0, Wheel1, ...) with a Counter each, and a Probe on its own object
/// whose counter is linked to `counterPath` and whose target is the nearest ancestor Probe's target.
class Kit : public Component {
public:
    int wheels = 0;
    std::string counterPath;
    bool broken = false;   ///< the expansion throws
    bool badCheck = false; ///< adds a Box whose own check fails

    void expand(SceneExpansion& x) {
        if (wheels < 0) return x.problem("wheels", "must be 0 or more");
        if (broken) throw std::runtime_error("the kit is broken");
        for (int i = 0; i < wheels; ++i) x.addComponent<Counter>(x.addChild(x.object(), "Wheel" + std::to_string(i)));
        auto& probe = x.addComponent<Probe>(x.object());
        if (!counterPath.empty()) x.link(probe, "counter", counterPath);
        for (GameObject* up = x.object().parent(); up; up = up->parent())
            if (auto* shared = up->getComponent<Probe>()) {
                x.linkLike(probe, "target", *shared, "target");
                break;
            }
        if (badCheck) x.addComponent<Box>(x.object());
    }
    static void reflect(TypeBuilder<Kit>& t) {
        t.field("wheels", &Kit::wheels);
        t.field("counterPath", &Kit::counterPath);
        t.field("broken", &Kit::broken);
        t.field("badCheck", &Kit::badCheck);
        t.expand(&Kit::expand);
    }
};

class SceneExpansionTest : public SceneTest {
protected:
    SceneExpansionTest() { types.add<Kit>("Kit"); }
};

// Two kits under a shared Probe; the file's own references point into what the first kit adds.
const char* kKits = R"js({"objects": [
  {"name": "Garage", "components": [{"type": "Probe", "fields": {"target": "/Sign"}}], "children": [
    {"name": "CarA", "components": [{"type": "Kit", "fields": {"wheels": 4, "counterPath": "/Garage/CarA/Wheel3"}}]},
    {"name": "CarB", "active": false, "components": [{"type": "Kit", "fields": {"wheels": 2}}]}
  ]},
  {"name": "Sign"},
  {"name": "Board", "components": [{"type": "Probe", "fields": {
    "target": "/Garage/CarA/Wheel1", "counters": ["/Garage/CarA/Wheel0", "/Garage/CarB/Wheel1"]}}]}
]})js";

} // namespace

TEST_F(SceneExpansionTest, ExpandedPartsAreSceneObjectsThatReferencesReachAndThatLiveOnlyOnceInstalled) {
    loadClean("Kits", kKits);
    GameObject& carA = at("/Garage/CarA");
    ASSERT_EQ(carA.childCount(), 4);
    EXPECT_EQ(carA.child(3)->name(), "Wheel3");
    ASSERT_EQ(at("/Garage/CarB").childCount(), 2);

    // References written in the file reach into the expansions.
    auto& board = *at("/Board").getComponent<Probe>();
    EXPECT_EQ(board.target.get(), &at("/Garage/CarA/Wheel1"));
    ASSERT_EQ(board.counters.size(), 2u);
    EXPECT_EQ(board.counters[1].get(), at("/Garage/CarB/Wheel1").getComponent<Counter>());

    // References the expansions ask for: by path, and shared from the parent's Probe for both kits.
    auto& probeA = *carA.getComponent<Probe>();
    EXPECT_EQ(probeA.counter.get(), at("/Garage/CarA/Wheel3").getComponent<Counter>());
    EXPECT_EQ(probeA.target.get(), &at("/Sign"));
    EXPECT_EQ(at("/Garage/CarB").getComponent<Probe>()->target.get(), &at("/Sign"));

    // Lifecycle as for listed components: the active car's parts are created with their links in place,
    // the inactive car's wait.
    EXPECT_TRUE(probeA.targetSetAtCreate);
    EXPECT_EQ(probeA.events, (std::vector<std::string>{"create", "enable"}));
    EXPECT_TRUE(at("/Garage/CarB").getComponent<Probe>()->events.empty());
}

struct BadKit {
    const char* what;
    const char* kits; ///< the Garage's children
    std::vector<std::string> expected;
};
void PrintTo(const BadKit& c, std::ostream* os) { *os << c.what; }

const BadKit kBadKits[] = {
    {"a problem the expansion finds, at the field as written",
     R"js({"name": "Car", "components": [{"type": "Kit", "fields": {
       "wheels": -1}}]})js",
     {"scenes/T.json:3: /Garage/Car: Kit.wheels: must be 0 or more"}},
    {"an expansion that throws, at the component",
     R"js({"name": "Car", "components": [
       {"type": "Kit", "fields": {"broken": true}}]})js",
     {"scenes/T.json:3: /Garage/Car: Kit: could not be expanded: the kit is broken"}},
    {"a link to nothing, at the expanding component",
     R"js({"name": "Car", "components": [
       {"type": "Kit", "fields": {"counterPath": "/Nope"}}]})js",
     {"scenes/T.json:3: /Garage/Car: Probe.counter: no object at /Nope"}},
    {"an added component whose own check fails",
     R"js({"name": "Car", "components": [
       {"type": "Kit", "fields": {"badCheck": true}}]})js",
     {"scenes/T.json:3: /Garage/Car: Box.size: every side must be above 0 m"}},
};

class BadKitTest : public SceneExpansionTest, public testing::WithParamInterface<BadKit> {};

TEST_P(BadKitTest, IsALocatedLoadError) {
    const std::string text = R"js({"objects": [{"name": "Garage", "children": [
       )js" + std::string(GetParam().kits) +
                             "]}]}";
    EXPECT_EQ(problemsOf(text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, BadKitTest, testing::ValuesIn(kBadKits));

TEST_F(SceneExpansionTest, ABadSharedReferenceIsReportedOnceWhereTheFileWritesIt) {
    const char* text = R"js({"objects": [
  {"name": "Garage", "components": [{"type": "Probe", "fields": {
    "target": "/Missing"}}], "children": [
    {"name": "CarA", "components": [{"type": "Kit"}]},
    {"name": "CarB", "components": [{"type": "Kit"}]}
  ]}
]})js";
    EXPECT_EQ(problemsOf(text),
              (std::vector<std::string>{"scenes/T.json:3: /Garage: Probe.target: no object at /Missing"}));
}

} // namespace scenetest
