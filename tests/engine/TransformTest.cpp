// Transforms: Euler angles in degrees, axes, local frames, the kept world pose and its watchers, look-at,
// orbiting and interpolation.
// World axes: +X right, +Y up, +Z forward; +yaw turns right, +pitch looks down.
#include <cmath>
#include <functional>

#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

class Transform : public WorldTest {};

// Compares each component within 1e-4 and does not wrap angles, so 359.9999 read back where 0 is
// expected counts as a failure.
void expectNear(const Vec3& a, const Vec3& b, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the tolerance lets through a difference of about half a degree.
void expectSameRotation(const Quat& a, const Quat& b, const std::string& what = {}) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << what;
}

std::string str(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST_F(Transform, EulerAnglesRoundTripInDegrees) {
    struct Case {
        Vec3 set, get;
    };
    // Covers negative angles and whole turns as well: -90 reads back as 270, and 720 as 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}}, // read back in [0, 360)
        {{0, -90, 0}, {0, 270, 0}},   {{10, 200, 350}, {10, 200, 350}},
        {{80, 10, 20}, {80, 10, 20}}, {{0, 720, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject& o = make("O");
        // The object has no parent, so its world and local angles must agree, and both pairs of
        // accessors are held to the same expectation.
        o.setEulerAngles(c.set);
        expectNear(o.eulerAngles(), c.get, "set " + str(c.set) + " read " + str(o.eulerAngles()));
        o.setLocalEulerAngles(c.set);
        expectNear(o.localEulerAngles(), c.get, "local " + str(c.set));
    }
}

TEST_F(Transform, EulerAnglesPastStraightUpReadAsTheSameRotation) {
    for (Vec3 set : {Vec3{120, 0, 0}, Vec3{90, 30, 0}, Vec3{-100, 40, 10}}) {
        const Quat q = quatFromEulerDegrees(set);
        // Different triples of angles can describe one rotation, so the angles read back are
        // turned into a quaternion again and the rotations are compared, not the numbers.
        expectSameRotation(quatFromEulerDegrees(eulerDegreesFromQuat(q)), q, str(set));
    }
}

TEST_F(Transform, AxesFollowTheRotation) {
    struct Case {
        Vec3 euler, right, up, forward;
    };
    // The last row settles the order. Pitch first takes forward down to -Y, where the yaw about Y
    // leaves it; yaw first would take forward to +X, where a pitch about the world's X could not
    // move it.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},   // a right turn
        {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // nose down
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},   // roll about the forward axis
        {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, // pitch applies before yaw
    };
    for (const Case& c : cases) {
        GameObject& o = make("O");
        o.setEulerAngles(c.euler);
        expectNear(o.right(), c.right, "right at " + str(c.euler));
        expectNear(o.up(), c.up, "up at " + str(c.euler));
        expectNear(o.forward(), c.forward, "forward at " + str(c.euler));
    }
}

TEST_F(Transform, InverseTransformDirectionIgnoresScaleAndComposesParents) {
    GameObject& parent = make("Parent");
    parent.setEulerAngles({0, 90, 0});
    // If scale leaked into the directions, the expected unit vectors would come out at the wrong
    // length.
    parent.setLocalScale({3, 3, 3});
    GameObject& child = make("Child", &parent);
    child.setLocalEulerAngles({0, 90, 0});

    // The parent has turned right, so world +X is its own forward.
    expectNear(parent.inverseTransformDirection({1, 0, 0}), {0, 0, 1});
    expectNear(child.inverseTransformDirection({0, 0, -1}), {0, 0, 1}, "two right turns face backwards");
    expectNear(child.transformDirection({0, 0, 1}), {0, 0, -1});
    // Points, unlike directions, do go through position and scale, so this checks that the two
    // conversions undo each other.
    expectNear(parent.inverseTransformPoint(parent.transformPoint({1, 2, 3})), {1, 2, 3});
}

/// The local-to-world matrix of o worked out from scratch, up its whole chain.
Mat4 chainMatrix(const GameObject& o) {
    // Read from right to left: a point is scaled, then turned, then moved. The parent's matrix
    // goes on the left for the same reason, as it applies last.
    const Mat4 local = glm::translate(Mat4(1), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                       glm::scale(Mat4(1), o.localScale());
    return o.parent() ? chainMatrix(*o.parent()) * local : local;
}

// Multiplies the rotations alone instead of taking them from the matrix, which uneven scales up
// the chain can shear so that it no longer holds a pure rotation.
Quat chainRotation(const GameObject& o) {
    return o.parent() ? chainRotation(*o.parent()) * o.localRotation() : o.localRotation();
}

// Compares what the object reports with a result computed only from local values, so a stale
// stored pose cannot agree with itself. It inverts the matrix, so no scale in the chain may be
// zero.
void expectPoseOfChain(const GameObject& o, const std::string& after) {
    const Mat4 m = chainMatrix(o);
    for (int c = 0; c < 4; ++c)
        expectNear(Vec3(o.localToWorld()[c]), Vec3(m[c]), "column " + std::to_string(c) + after);
    // The last column of the matrix is where the object's origin ends up in the world.
    expectNear(o.position(), Vec3(m[3]), "position" + after);
    expectNear(o.transformPoint({1, -2, 0.5f}), Vec3(m * glm::vec4(1, -2, 0.5f, 1)), "a point" + after);
    const Vec3 somewhere{4, 5, -6};
    expectNear(o.inverseTransformPoint(somewhere), Vec3(glm::inverse(m) * glm::vec4(somewhere, 1)), "back" + after);
}

// The world pose is kept between reads: every kind of change up the chain must be seen at the next read.
TEST_F(Transform, WorldPoseFollowsEveryChangeUpTheChain) {
    GameObject& root = make("Root");
    GameObject& middle = make("Middle", &root);
    GameObject& leaf = make("Leaf", &middle);
    GameObject& other = make("Other");
    // Three levels deep, so that a change at the root has to pass through middle to reach the leaf
    // being checked.
    root.setPosition({1, 2, 3});
    middle.setLocalEulerAngles({10, 40, 0});
    middle.setLocalScale({2, 1, 0.5f}); // not uniform: the chain's matrix shears under the turn below
    leaf.setLocalPosition({0, 1, 2});
    leaf.setLocalEulerAngles({0, 0, 30});
    other.setPosition({-5, 0, 0});
    other.setEulerAngles({0, -90, 0});
    expectPoseOfChain(leaf, " at first");

    // Each change after a read, so the next read comes from the cache unless the change is seen.
    const auto after = [&](const std::string& what, const std::function<void()>& change) {
        // The result is dropped on purpose; reading it makes sure that a pose is stored when the
        // change comes.
        leaf.localToWorld();
        change();
        expectPoseOfChain(leaf, " after " + what);
        expectSameRotation(leaf.rotation(), chainRotation(leaf), "rotation after " + what);
    };
    after("root moved", [&] { root.translate({0, 3, 0}, Space::World); });
    after("root turned", [&] { root.setEulerAngles({0, 20, 5}); });
    after("root scaled", [&] { root.setLocalScale({1, 3, 1}); });
    after("middle moved", [&] { middle.setLocalPosition({2, 0, 0}); });
    // Takes a world position but has to store a local one, which must then give the same pose when
    // worked out through the chain.
    after("leaf moved", [&] { leaf.setPosition({7, 7, 7}); });
    after("middle under another parent", [&] { middle.setParent(&other); });
    after("middle under another parent, local pose kept", [&] { middle.setParent(&root, false); });
    after("middle made a root", [&] { middle.setParent(nullptr); });
    // A change made while the object is off must not be lost when it comes back on.
    after("switched off, moved and on again", [&] {
        middle.setActive(false);
        middle.setLocalPosition({0, -4, 1});
        middle.setActive(true);
    });
}

/// Counts the changes of pose it hears.
struct PoseCounter final : PoseWatcher {
    int heard = 0;
    void poseChanged(GameObject&) override { ++heard; }
};

// The watcher is told only that the pose changed, not what it is now. Further changes stay silent
// until someone reads the pose, so a run of moves costs one notice.
TEST_F(Transform, APoseWatcherHearsTheFirstChangeAfterEachRead) {
    GameObject& parent = make("Parent");
    GameObject& child = make("Child", &parent);
    GameObject& sibling = make("Sibling", &parent);
    PoseCounter counter;
    child.watchPose(counter);

    sibling.setLocalPosition({1, 0, 0});
    EXPECT_EQ(counter.heard, 0) << "a sibling's move is not the child's";
    // Three changes without a read in between, two on the parent and one on the child itself, are
    // heard as one.
    parent.setLocalPosition({0, 1, 0});
    parent.setLocalScale({2, 2, 2});
    child.setLocalRotation(quatFromEulerDegrees({0, 45, 0}));
    EXPECT_EQ(counter.heard, 1) << "once until the pose is read";
    // Reading any part of the pose is enough to arm the watcher; the test does it through
    // position, rotation and the matrix in turn.
    child.position();
    parent.setLocalPosition({0, 2, 0});
    EXPECT_EQ(counter.heard, 2) << "a read arms it again";
    child.rotation();
    child.setParent(&sibling);
    EXPECT_EQ(counter.heard, 3) << "a new parent is a new pose";
    // Arms the watcher once more, so that the silence below comes from unwatchPose and not from an
    // unread pose. The sibling is the child's parent by now, so its move would otherwise be heard.
    child.localToWorld();
    // The counter is local to the test while the object lives on in the fixture's world, so it
    // must be unregistered before it goes out of scope.
    child.unwatchPose(counter);
    sibling.setLocalPosition({3, 0, 0});
    EXPECT_EQ(counter.heard, 3) << "not after unwatchPose";
}

TEST_F(Transform, LookAtPointsForwardAtTheTargetAndStaysLevel) {
    const Vec3 from{1, 2, 3};
    // Seen from the start point these lie ahead, to the right, up and behind to the left, straight
    // up and straight down.
    const Vec3 targets[] = {{1, 2, 10}, {5, 2, 3}, {-4, 7, -2}, {1, 10, 3}, {1, -5, 3}};
    for (const Vec3& target : targets) {
        GameObject& o = make("O");
        o.setPosition(from);
        o.lookAt(target);
        expectNear(o.forward(), glm::normalize(target - from), "looking at " + str(target));
        // Looking straight up or down leaves no level heading to keep, so the check for roll is
        // skipped there and only the forward axis is tested.
        if (std::abs(glm::normalize(target - from).y) < 0.99f) {
            EXPECT_NEAR(o.right().y, 0, 1e-5f) << "no roll looking at " << str(target);
            EXPECT_GT(o.up().y, 0) << str(target);
        }
    }
    GameObject& parent = make("Turned");
    parent.setEulerAngles({0, 45, 20});
    GameObject& child = make("Child", &parent);
    child.setLocalPosition({0, 1, 0});
    // Five units along world +Z from where the child really is, so the expected forward is exactly
    // +Z even though the parent is turned and rolled.
    const Vec3 at = child.position() + Vec3{0, 0, 5};
    child.lookAt(at);
    expectNear(child.forward(), {0, 0, 1}, "look-at works in world space under a turned parent");
}

TEST_F(Transform, RotateAroundMovesAlongTheArcAndTurnsTheObject) {
    struct Case {
        Vec3 start, point, axis;
        float degrees;
        Vec3 position, forward;
    };
    // In the second row the offset from the point is (0, 0, 5); a quarter turn about X takes it to
    // (0, -5, 0), and adding the point gives (0, -4, 0). In the third the offset (1, 0, 0) flips
    // to (-1, 0, 0), which ends at the origin.
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 0}, {0, 1, 0}, 90, {5, 0, 0}, {1, 0, 0}},
        {{0, 1, 5}, {0, 1, 0}, {1, 0, 0}, 90, {0, -4, 0}, {0, -1, 0}},
        {{2, 0, 0}, {1, 0, 0}, {0, 2, 0}, 180, {0, 0, 0}, {0, 0, -1}}, // the axis need not be unit length
    };
    for (const Case& c : cases) {
        GameObject& o = make("O");
        o.setPosition(c.start);
        o.rotateAround(c.point, c.axis, c.degrees);
        expectNear(o.position(), c.position, "around " + str(c.point));
        // The object turns by the same angle as it travels, so its forward axis changes along with
        // its position.
        expectNear(o.forward(), c.forward, "around " + str(c.point));
    }
}

TEST_F(Transform, RotateAboutOwnAxisDiffersFromWorldAxisOnceTurned) {
    GameObject& o = make("O");
    o.setEulerAngles({0, 90, 0});
    o.rotateAxis({1, 0, 0}, 90, Space::Self); // own right axis is world -Z: nose goes down
    expectNear(o.forward(), {0, -1, 0});
    // Goes back to the same starting pose, so that the two results differ only in the space the
    // axis is taken in.
    o.setEulerAngles({0, 90, 0});
    o.rotateAxis({1, 0, 0}, 90, Space::World); // world X is the nose itself: a roll
    expectNear(o.forward(), {1, 0, 0});
}

TEST_F(Transform, SlerpClampsAndTakesTheShorterArc) {
    const Quat a = quatFromEulerDegrees({0, 0, 0});
    const Quat b = quatFromEulerDegrees({0, 90, 0});
    expectSameRotation(slerpClamped(a, b, 0.5f), quatFromEulerDegrees({0, 45, 0}), "halfway");
    expectSameRotation(slerpClamped(a, b, 2.0f), b, "t above 1");
    expectSameRotation(slerpClamped(a, b, -1.0f), a, "t below 0");
    // -b is the same rotation as b but lies on the far side of the quaternion sphere. Blended as
    // it stands, it would go the long way round, and halfway would be a yaw of -135 instead of 45.
    expectSameRotation(slerpClamped(a, -b, 0.5f), quatFromEulerDegrees({0, 45, 0}), "negated end: same arc");
    EXPECT_NEAR(angleBetween(a, b), 90, 1e-3);
    // Without allowing for the sign, the angle would come out as 270 degrees.
    EXPECT_NEAR(angleBetween(a, -b), 90, 1e-3);
}

} // namespace
} // namespace enginetest
