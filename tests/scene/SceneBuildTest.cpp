// A well-formed scene builds every object, field and reference it describes, and its lifecycle runs
// only once it is installed, with every field already in place.
#include "SceneTestSupport.h"
#include "engine/reflect/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace scenetest {
namespace {

// The scene the first test loads; its assertions repeat many of these values, so the two change
// together. The js delimiter is needed because calls such as Counter.Add(4) put a closing
// parenthesis right before a quote, which would end a plain raw string. Root refers to /Other and
// /Fancy before either is described, so references can be resolved only after the objects they
// name exist. The field "value" stands before "limit" on purpose, to show that file order does not
// decide the order of setting.
const char* kGoodScene = R"js({
  "objects": [
    {
      "name": "Root", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        { "type": "Probe", "fields": {
            "flag": true, "count": -7, "speed": 2, "label": "hello \"you\"",
            "offset": [0.5, -1, 10], "tint": "#ff8000", "level": 3, "ratio": 0.25,
            "value": 50, "limit": 100,
            "target": "/Root/Child", "counter": "/Other",
            "call": "/Other:Counter.Say(\"a:b (c)\")",
            "numbers": [1, 2, 3], "weights": [0.5, 1, 2], "names": ["x", "y"],
            "points": [[1, 0, 0], [0, 1, 0]],
            "items": ["/Other", null, "/Root/Child"],
            "counters": ["/Other", "/Fancy"],
            "calls": ["/Other:Counter.Hit", "/Other:Counter.Add(4)", "/Other:Counter.Scale(2)",
                      "/Fancy:Counter.Scale(-0.5)", "/Root/Child (1):Counter.Hit"]
        } }
      ],
      "children": [
        { "name": "Child", "position": [0, 0, 1], "components": [ { "type": "Text", "fields": { "text": "hi", "colour": [0, 0.5, 1] } } ] },
        { "name": "Child (1)", "active": false,
          "components": [ { "type": "Button", "enabled": false }, { "type": "Counter" } ] }
      ]
    },
    { "name": "Other", "components": [ { "type": "Counter", "fields": { "hits": 2 } }, { "type": "Box", "fields": { "size": [1, 2, 3] } } ] },
    { "name": "Fancy", "components": [ { "type": "FancyCounter", "fields": { "hits": 5, "fancy": true } } ] }
  ]
})js";

} // namespace

TEST_F(SceneTest, GoodSceneBuildsHierarchyTransformsAndEveryFieldKind) {
    loadClean("Good", kGoodScene);

    GameObject& root = at("/Root");
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_EQ(root.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(root.localScale(), Vec3(2, 2, 2));
    EXPECT_NEAR(glm::length(root.forward() - kRight), 0, 1e-5) << "a 90 degree yaw turns +Z to +X";
    ASSERT_EQ(root.childCount(), 2);
    GameObject& child = at("/Root/Child");
    // Scale, then yaw, then offset: the local (0, 0, 1) doubles to (0, 0, 2), the 90 degree yaw
    // turns it to (2, 0, 0), and the root's (1, 2, 3) makes it (3, 2, 3).
    EXPECT_NEAR(glm::length(child.position() - Vec3(3, 2, 3)), 0, 1e-5) << "child placed in its parent's frame";
    GameObject& hidden = at("/Root/Child (1)");
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_FALSE(hidden.getComponent<Button>()->enabled());
    EXPECT_EQ(child.getComponent<Text>()->text, "hi");
    // The file gives three numbers; the fourth, alpha, comes out as 1.
    EXPECT_EQ(child.getComponent<Text>()->colour, (Colour{0, 0.5f, 1, 1}));

    auto& p = *root.getComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -7);
    EXPECT_EQ(p.speed, 2.0f);
    EXPECT_EQ(p.label, "hello \"you\"");
    EXPECT_EQ(p.offset, Vec3(0.5f, -1, 10));
    // Two hex digits per channel over 255: ff is 255, so 1; 80 is 128, so 128/255; 00 is 0. With
    // no alpha digits, alpha is 1.
    EXPECT_EQ(p.tint, (Colour{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.ratio, 0.25f);
    EXPECT_EQ(p.value(), 50) << "value is set after limit, as the table orders them, though the file lists it first";
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.weights, (std::vector<float>{0.5f, 1, 2}));
    EXPECT_EQ(p.names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(p.points, (std::vector<Vec3>{{1, 0, 0}, {0, 1, 0}}));

    GameObject& other = at("/Other");
    auto& counter = *other.getComponent<Counter>();
    auto& fancy = *at("/Fancy").getComponent<FancyCounter>();
    EXPECT_EQ(counter.hits, 2);
    EXPECT_EQ(fancy.hits, 5) << "an inherited field";
    EXPECT_TRUE(fancy.fancy);
    EXPECT_EQ(p.target.get(), &child);
    // The file names only the object; the field's type picks the component, here the Counter and
    // not the Box beside it.
    EXPECT_EQ(p.counter.get(), &counter);
    ASSERT_EQ(p.items.size(), 3u);
    EXPECT_EQ(p.items[0].get(), &other);
    // A null entry keeps its place in the list, so the items after it do not shift down.
    EXPECT_EQ(p.items[1].get(), nullptr);
    EXPECT_EQ(p.items[2].get(), &child);
    ASSERT_EQ(p.counters.size(), 2u);
    EXPECT_EQ(p.counters[1].get(), &fancy) << "a component reference takes a derived type";

    // The text argument holds a colon and parentheses, which also separate the parts of a call, so
    // they must not split it inside the quotes.
    runActions({p.call}, log, "test");
    EXPECT_EQ(counter.lastText, "a:b (c)");
    ASSERT_EQ(p.calls.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<float>(p.calls[2].arg))
        << "an int written for a float operation is stored as a float";
    // Runs after the loaded hits were checked, because it changes them: one of the five calls is a
    // Hit on /Other, taking its 2 to 3, while Add(4) shows only in lastInt.
    runActions(p.calls, log, "test");
    EXPECT_EQ(counter.hits, 3);
    EXPECT_EQ(counter.lastInt, 4);
    EXPECT_EQ(counter.lastFloat, 2.0f);
    EXPECT_EQ(fancy.lastFloat, -0.5f) << "a call naming Counter reaches a FancyCounter";
    // This object is inactive, and the call still reaches its Counter.
    EXPECT_EQ(hidden.getComponent<Counter>()->hits, 1) << "object names may hold spaces and parentheses";
}

TEST_F(SceneTest, LifecycleRunsOnInstallWithFieldsInPlace) {
    // One object for each case: active and enabled, inactive with an enabled component, active
    // with a disabled component. A also refers to B, which is described later and inactive.
    const char* text = R"js({"objects": [
      { "name": "A", "components": [ { "type": "Probe", "fields": { "target": "/B" } } ] },
      { "name": "B", "active": false, "components": [ { "type": "Probe" } ] },
      { "name": "C", "components": [ { "type": "Probe", "enabled": false } ] }
    ]})js";
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Diagnostic> problems;
    ASSERT_TRUE(JsonSceneSource::parseText(world, "scenes/L.json", text, roots, problems));
    ASSERT_EQ(roots.size(), 3u);
    // Taken while roots still owns the objects. Moving the unique_ptrs into install hands over
    // ownership without relocating what they point to, so the references stay good afterwards,
    // whereas roots should not be indexed again.
    Probe& a = *roots[0]->getComponent<Probe>();
    Probe& b = *roots[1]->getComponent<Probe>();
    Probe& c = *roots[2]->getComponent<Probe>();
    EXPECT_TRUE(a.events.empty()) << "a built scene sleeps until installed";
    EXPECT_EQ(world.findPath("/A"), nullptr);

    world.install(std::move(roots));
    // The exact list matters: "start" is not in it, since it comes only with the first frame
    // below.
    EXPECT_EQ(a.events, (std::vector<std::string>{"create", "enable"}));
    EXPECT_TRUE(a.targetSetAtCreate) << "references are set before onCreate";
    EXPECT_TRUE(b.events.empty()) << "inactive object";
    EXPECT_EQ(c.events, (std::vector<std::string>{"create"})) << "disabled component is created, not enabled";
    world.frame(0.02);
    EXPECT_EQ(a.events.back(), "start");
    // None of the three gives a tag, so they read as "Untagged". A and C are both active, and the
    // lookup returns the earlier one.
    EXPECT_EQ(world.findWithTag("Untagged"), world.findPath("/A"));
}

TEST_F(SceneTest, LoadingReplacesTheSceneAndRefsToTheOldOneReadAsNone) {
    loadClean("One", R"js({"objects": [{"name": "Old", "components": [{"type": "Counter"}]}]})js");
    // Must be taken before the second load, while the path still resolves. A Ref can tell that its
    // object is gone; a raw pointer would dangle.
    Ref<GameObject> old(world.findPath("/Old"));
    loadClean("Two", R"js({"objects": [{"name": "New"}]})js");
    EXPECT_EQ(world.sceneName(), "Two");
    EXPECT_FALSE(old);
    EXPECT_NE(world.findPath("/New"), nullptr);
    EXPECT_EQ(world.findPath("/Old"), nullptr);
}

TEST_F(SceneTest, ValueControlCallsWithoutArgumentGetTheNewValueButNotWhileLoading) {
    // The call is listed first and names no argument, so this scene tests two things: that
    // bindings wait for the plain values, and that the slider supplies its own value as the
    // argument.
    loadClean("Slider", R"js({"objects": [
      {"name": "Sink", "components": [{"type": "Counter"}]},
      {"name": "Volume", "components": [{"type": "Slider", "fields": {
        "onValueChanged": ["/Sink:Counter.Scale"], "minValue": 0, "maxValue": 2, "value": 1.5 }}]}
    ]})js");
    auto& slider = *at("/Volume").getComponent<Slider>();
    auto& sink = *at("/Sink").getComponent<Counter>();
    EXPECT_EQ(slider.value(), 1.5f) << "the value is set after its range";
    // Had the call been bound in file order, setting the value to 1.5 would have left 1.5 here.
    EXPECT_EQ(sink.lastFloat, 0.0f) << "calls are bound after plain values, so loading fires none";
    slider.setValue(0.75f);
    EXPECT_EQ(sink.lastFloat, 0.75f);
}

} // namespace scenetest
