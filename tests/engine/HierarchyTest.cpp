// Objects in their hierarchy: activity through ancestors, reparenting, children by index, and finds.
#include "engine/ui/Slider.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

// Exercises how objects behave as a tree: activity inherited from ancestors, poses kept or carried
// along when a parent changes, child indices, and lookups by path, name, tag and type. Each test
// builds a small tree in the fixture's fresh world, changes it, and asks again, so the order of
// the steps matters. Scene order decides which match a lookup returns first, and several tests
// create or tag objects so that another order would give a different answer.
class Hierarchy : public WorldTest {};

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 1e-5 allows about
// half a degree.
void expectSameRotation(const Quat& a, const Quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

TEST_F(Hierarchy, ActiveInHierarchyNeedsTheObjectAndEveryAncestorActive) {
    struct Case {
        bool root, middle, leaf, expected;
    };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false}, // an inactive root hides everything below it
        {true, false, true, false}, // so does any inactive ancestor
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        GameObject& root = make("Root");
        GameObject& middle = make("Middle", &root);
        GameObject& leaf = make("Leaf", &middle);
        root.setActive(c.root);
        middle.setActive(c.middle);
        leaf.setActive(c.leaf);
        EXPECT_EQ(leaf.activeInHierarchy(), c.expected) << c.root << c.middle << c.leaf;
        // The object's own flag is unaffected by its ancestors: in the second case the leaf is
        // hidden yet still reports itself active.
        EXPECT_EQ(leaf.activeSelf(), c.leaf);
        // Clears the tree so that the next case starts without the previous Root.
        world.destroyImmediate(root);
    }
}

TEST_F(Hierarchy, MovingUnderAnInactiveParentDeactivatesAndMovingOutReactivates) {
    GameObject& shelf = make("Shelf");
    shelf.setActive(false);
    GameObject& item = make("Item");
    probe(item, "I");
    // Drops the entries from adding the probe to an active object, leaving only what reparenting
    // causes.
    take();

    item.setParent(&shelf);
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(take(), std::vector<std::string>{"I.disable"});
    item.setParent(nullptr);
    EXPECT_TRUE(item.activeInHierarchy());
    // Only the enable callback returns; the component is not created a second time.
    EXPECT_EQ(take(), std::vector<std::string>{"I.enable"});
}

TEST_F(Hierarchy, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject& parent = make("Parent");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    GameObject& child = make("Child");
    child.setPosition({1, 2, 3});
    child.setEulerAngles({0, 30, 0});

    child.setParent(&parent);
    expectNear(child.position(), {1, 2, 3});
    expectSameRotation(child.rotation(), quatFromEulerDegrees({0, 30, 0}));
    // Relative to the parent the child is at (-9, 2, 3). Undoing the 90 degree turn gives (-3, 2,
    // -9), and halving for the scale gives (-1.5, 1, -4.5).
    expectNear(child.localPosition(), {-1.5f, 1, -4.5f}); // (1,2,3) seen from the turned, doubled parent
    // 30 - 90 is -60 degrees, reported as 300.
    EXPECT_NEAR(child.localEulerAngles().y, 300, 1e-3);

    parent.translate({0, 5, 0}, Space::World);
    expectNear(child.position(), {1, 7, 3}); // a child follows its parent

    GameObject& other = make("Other");
    other.setPosition({100, 0, 0});
    // With false the local numbers stay and the world position moves instead. The new parent is
    // neither turned nor scaled, so x becomes 100 - 1.5 = 98.5.
    child.setParent(&other, false);
    expectNear(child.localPosition(), {-1.5f, 1, -4.5f});
    expectNear(child.position(), {98.5f, 1, -4.5f});
}

TEST_F(Hierarchy, ChildrenByIndexFollowReparenting) {
    GameObject& parent = make("Parent");
    GameObject& a = make("A", &parent);
    GameObject& b = make("B", &parent);
    GameObject& c = make("C", &parent);
    EXPECT_EQ(parent.childCount(), 3);
    EXPECT_EQ(parent.child(0), &a);
    EXPECT_EQ(parent.child(2), &c);
    // An index past the end or below zero yields null.
    EXPECT_EQ(parent.child(3), nullptr);
    EXPECT_EQ(parent.child(-1), nullptr);
    EXPECT_EQ(b.parent(), &parent);

    b.setParent(nullptr);
    EXPECT_EQ(parent.childCount(), 2);
    // With B gone the later children close up, so C moves from index 2 to 1.
    EXPECT_EQ(parent.child(1), &c);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(world.findPath("/B"), &b);

    b.setParent(&c);
    EXPECT_EQ(world.findPath("/Parent/C/B"), &b);
    // B already sits under C, so this move would close a loop. It is refused and C keeps its old
    // parent.
    c.setParent(&b);
    EXPECT_EQ(c.parent(), &parent) << "an object cannot move under its own descendant";
}

TEST_F(Hierarchy, FindByNameSeesOnlyActiveObjectsInSceneOrder) {
    // Created first on purpose: it precedes the other Car in scene order, so only its inactivity
    // lets the later one be found.
    GameObject& hiddenCar = make("Car");
    hiddenCar.setActive(false);
    GameObject& garage = make("Garage");
    GameObject& car = make("Car", &garage);
    GameObject& shed = make("Shed");
    make("Bike", &shed);
    shed.setActive(false);

    EXPECT_EQ(world.find("Car"), &car);
    EXPECT_EQ(world.find("Bike"), nullptr) << "below an inactive parent";
    EXPECT_EQ(world.findPath("/Shed/Bike"), shed.child(0)) << "paths include inactive objects";
    hiddenCar.setActive(true);
    EXPECT_EQ(world.find("Car"), &hiddenCar) << "first in scene order once active";
}

TEST_F(Hierarchy, TagFindsFollowSceneOrderActivityAndTagChanges) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    GameObject& c = make("C");
    GameObject& d = make("D");
    // The tagging order is D, B, C, while the expected results run B, C, D, so a list kept in
    // tagging order would fail.
    d.setTag("Coin"); // tagged out of scene order on purpose
    b.setTag("Coin");
    c.setTag("Coin");
    c.setActive(false);
    a.setTag("Untagged");

    EXPECT_EQ(world.findWithTag("Coin"), &b);
    EXPECT_EQ(world.findAllWithTag("Coin"), (std::vector<GameObject*>{&b, &d}));
    c.setActive(true);
    // C returns to its place between B and D, keeping the tag it had while inactive.
    EXPECT_EQ(world.findAllWithTag("Coin"), (std::vector<GameObject*>{&b, &c, &d}));

    // Changing a tag must take the object out of the old tag's results as well as add it to the
    // new one's; C is then the first Coin.
    b.setTag("Gem");
    EXPECT_TRUE(b.compareTag("Gem"));
    EXPECT_EQ(world.findWithTag("Coin"), &c);
    EXPECT_EQ(world.findWithTag("Gem"), &b);

    world.destroyImmediate(c);
    world.destroyImmediate(d);
    // Destroyed objects leave the tag lookup at once, without waiting for a frame. A tag emptied
    // this way answers like one never used.
    EXPECT_TRUE(world.findAllWithTag("Coin").empty());
    EXPECT_EQ(world.findWithTag("Coin"), nullptr);
    EXPECT_EQ(world.findWithTag("Nothing"), nullptr);
}

TEST_F(Hierarchy, FindObjectOfTypeTakesTheFirstActiveInSceneOrder) {
    GameObject& first = make("First");
    Recorder& hidden = first.addComponent<Recorder>();
    first.setActive(false);
    Recorder& second = make("Second").addComponent<Recorder>();
    make("Third").addComponent<Recorder>();

    EXPECT_EQ(world.findObjectOfType<Recorder>(), &second);
    // Passing false lifts the active-only restriction, so the component on the inactive first
    // object wins by scene order.
    EXPECT_EQ(world.findObjectOfType<Recorder>(false), &hidden);
    EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);

    Slider& slider = make("Volume").addComponent<Slider>();
    EXPECT_EQ(world.findObjectOfType<ValueControl>(), &slider) << "a find by base type matches derived types";
}

TEST_F(Hierarchy, GetComponentInParentTakesTheNearestHolder) {
    GameObject& top = make("Top");
    Recorder& topRecorder = top.addComponent<Recorder>();
    GameObject& middle = make("Middle", &top);
    Recorder& middleRecorder = middle.addComponent<Recorder>();
    GameObject& leaf = make("Leaf", &middle);
    GameObject& loose = make("Loose");

    // The leaf has no Recorder, so the search climbs and stops at Middle without reaching Top.
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &middleRecorder);
    EXPECT_EQ(middle.getComponentInParent<Recorder>(), &middleRecorder) << "the object itself comes first";
    EXPECT_EQ(top.getComponentInParent<Recorder>(), &topRecorder);
    EXPECT_EQ(loose.getComponentInParent<Recorder>(), nullptr);
}

} // namespace
} // namespace enginetest
