// The orbit camera and the cosmetic spinners: what each does per frame, and how each reacts to a frozen
// time scale.
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/vehicle/camorbit.h"
#include "game/vehicle/rotation1.h"
#include "game/vehicle/speed.h"
#include "game/vehicle/tirerotation.h"
#include "game/vehicle/wings.h"
#include "tests/pieces/PiecesFixture.h"
#include "vehiclekit/VehicleController.h"

namespace pieces_test {
namespace {

/// True when two rotations turn a body the same way (q and −q are one rotation).
::testing::AssertionResult sameRotation(const engine::Quat& a, const engine::Quat& b) {
    const float angle = engine::angleBetween(a, b);
    // The angle is in degrees. The small allowance absorbs float rounding built up over many
    // frames of turning.
    if (angle < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// Base for the spinner tests and, through CamorbitTest, for the orbit camera tests. The pieces are
// driven by whole frames, so a turn per frame and a turn per second can be told apart by changing
// the time scale.
class CosmeticTest : public PiecesFixture {
public:
    /// A car whose speed the test sets: its controller is disabled, so nothing else writes it.
    vehiclekit::VehicleController& car(float kmh) {
        auto& c = object("Car").addComponent<vehiclekit::VehicleController>();
        c.setEnabled(false);
        c.currentSpeed = kmh;
        return c;
    }
};

// Sets up a camera, a pivot at the origin and an orbit piece 10 m behind it and 2 m up. The tests
// steer it through the world's controls and read back its step per frame (x), its position and the
// camera's field of view.
class CamorbitTest : public CosmeticTest {
public:
    CamorbitTest() {
        engine::GameObject& cameraObject = object("Main Camera");
        // The orbit is handed only its target, never this camera, yet it changes the camera's
        // field of view. The camera is therefore created and tagged before the orbit is attached.
        cameraObject.setTag("MainCamera");
        view = &cameraObject.addComponent<engine::Camera>();
        engine::GameObject& showcase = object("Showcase", {0, 0, 0});
        orbit = &attach<game::camorbit>(object("Orbit", {0, 2, -10}), [&](game::camorbit& c) { c.target = &showcase; });
        // One frame runs before each test body, so the tests begin with an orbit that is already
        // turning.
        frames(1);
    }
    void drag(float mouseX) {
        // Both controls keep their values over the following frames, so the drag goes on until a
        // test sets the pointer back to 0.
        world->controls().set("pointer", 1);
        world->controls().set("Mouse X", mouseX);
    }
    /// Degrees round the vertical axis from the pivot's +Z to the camera; grows as the orbit turns.
    float bearing() const {
        const engine::Vec3 p = orbit->gameObject().position();
        // atan2 jumps from 180 to −180. The orbit starts at 180 and its first frame carries it
        // past the jump, so two readings can be subtracted as long as less than a full turn has
        // passed since the start.
        return glm::degrees(std::atan2(p.x, p.z));
    }
    float distanceFromPivot() const {
        const engine::Vec3 p = orbit->gameObject().position();
        // Height is left out, so the start at (0, 2, −10) counts as 10.
        return glm::length(engine::Vec2(p.x, p.z));
    }

    engine::Camera* view = nullptr;
    game::camorbit* orbit = nullptr;
};

TEST_F(CamorbitTest, IdlesIntoASlowOrbitAroundThePivotWithASixtyDegreeView) {
    // Starts well away from 60 so that the easing has something to do.
    view->fieldOfView = 40;
    seconds(3);
    EXPECT_NEAR(orbit->x, 5 * 0.02f, 1e-4) << "0.1 degree per frame with the default speed";
    EXPECT_NEAR(view->fieldOfView, 60, 1.5);
    EXPECT_NEAR(distanceFromPivot(), 10, 1e-3) << "it circles the pivot, at its height";
    EXPECT_NEAR(orbit->gameObject().position().y, 2, 1e-4);
    const engine::Vec3 toPivot = glm::normalize(-orbit->gameObject().position());
    // Looking level from 10 m away and 2 m up already gives about 0.98; the limit of 0.95 allows
    // roughly 18 degrees off the pivot.
    EXPECT_GT(glm::dot(orbit->gameObject().forward(), toPivot), 0.95f) << "still looking at it";
}

TEST_F(CamorbitTest, DraggingTurnsTheOrbitWithTheFingerAndZoomsIn) {
    orbit->rotatio = true;
    drag(7); // clamped to 2, times the speed 5
    seconds(2);
    EXPECT_NEAR(orbit->x, 10, 0.01);
    EXPECT_LT(view->fieldOfView, 55);
    EXPECT_GE(view->fieldOfView, 50);
    // −1 lies inside the clamp, so it passes through whole: −1 × 5 = −5, a turn the other way.
    drag(-1);
    seconds(2);
    EXPECT_NEAR(orbit->x, -5, 0.01);
    world->controls().set("pointer", 0);
    seconds(2);
    EXPECT_NEAR(orbit->x, 0.1f, 1e-3) << "eases back to the idle orbit on release";
    EXPECT_GT(view->fieldOfView, 55);
}

TEST_F(CamorbitTest, WithoutRotatioDraggingIsIgnored) {
    orbit->rotatio = false;
    drag(2);
    seconds(3);
    EXPECT_NEAR(orbit->x, 0.1f, 1e-4);
    EXPECT_NEAR(view->fieldOfView, 60, 1.5);
}

TEST_F(CamorbitTest, AFrozenTimeScaleStopsTheEasingButNotThePerFrameStep) {
    orbit->rotatio = true;
    drag(2);
    // Short enough that the easing is still under way. If it went on during the freeze, x and the
    // field of view would visibly change below.
    seconds(0.2);
    world->time().setTimeScale(0);
    const float step = orbit->x;
    const float fov = view->fieldOfView;
    const float before = bearing();
    frames(10);
    EXPECT_FLOAT_EQ(orbit->x, step);
    EXPECT_FLOAT_EQ(view->fieldOfView, fov);
    // The turn is applied once per frame and is not scaled by time, so ten frozen frames still add
    // ten steps.
    EXPECT_NEAR(bearing() - before, 10 * step, 0.05) << "it keeps turning by its last step every frame";
}

TEST_F(CosmeticTest, TyreSpinsByTimeScaleTimesSpeedPerFrameWithSplashesAboveFiveKmh) {
    struct Case {
        float kmh, timeScale;
        float degreesPerFrame;
        bool splashes;
    };
    const Case cases[] = {
        {20, 1, 20, true}, {20, 0.5f, 10, true},    {20, 0, 0, true}, // frozen play: no spin
        {5, 1, 5, false},  {5.01f, 1, 5.01f, true},                   // exactly 5 km/h: no splashes
        {0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kmh << " km/h at time scale " << c.timeScale);
        vehiclekit::VehicleController& ins = car(c.kmh);
        engine::GameObject& splashes = object("Splashes");
        auto& tyre = attach<game::tirerotation>(object("Tyre"), [&](game::tirerotation& t) {
            t.rotation = {10, 0, 90};
            t.ins = &ins;
            t.splashes = &splashes;
        });
        // Set anew for each case, since the value of the case before, which may be 0, would
        // otherwise carry over.
        world->time().setTimeScale(c.timeScale);
        frames(4);
        EXPECT_EQ(splashes.activeSelf(), c.splashes);
        // Only the middle angle moves; the 10 and 90 given at the start must survive. At 20 km/h
        // and time scale 0.5, four frames give 4 × 10 = 40 degrees.
        EXPECT_TRUE(sameRotation(tyre.gameObject().localRotation(),
                                 engine::quatFromEulerDegrees({10, 4 * c.degreesPerFrame, 90})));
        tyre.gameObject().setActive(false);
        EXPECT_FALSE(splashes.activeSelf()) << "hidden with the wheel";
        // The tyre reads this controller, and it was deactivated above before the car goes away.
        world->destroyImmediate(ins.gameObject());
    }
}

TEST_F(CosmeticTest, WingsSpinAboutXPastTheQuarterTurnAndStopWhenFrozen) {
    auto& w = attach<game::wings>(object("Rotor"), [](game::wings& s) { s.speed = 60; });
    seconds(2.5); // 150 degrees: beyond the 90 where Euler angles read back fold over
    // Compared as rotations, not angle by angle, because different Euler triples can describe the
    // same pose.
    EXPECT_TRUE(sameRotation(w.gameObject().localRotation(), engine::quatFromEulerDegrees({150, 90, -90})));
    world->time().setTimeScale(0);
    const engine::Quat held = w.gameObject().localRotation();
    frames(20);
    EXPECT_TRUE(sameRotation(w.gameObject().localRotation(), held));
}

TEST_F(CosmeticTest, SpeedLabelShowsWholeKmhRoundedDown) {
    const std::pair<float, const char*> cases[] = {{0, "0"}, {0.99f, "0"}, {59.9f, "59"}, {60, "60"}, {187.2f, "187"}};
    vehiclekit::VehicleController& c = car(0);
    auto& label = object("Label").addComponent<engine::Text>();
    attach<game::speed>(object("Speedo"), [&](game::speed& s) {
        s.speedfactor = &c;
        s.speed1 = &label;
    });
    // One label and one car serve the whole table, so each frame must replace the text of the case
    // before. 59.9 must show 59, where rounding to nearest would give 60.
    for (auto [kmh, shown] : cases) {
        c.currentSpeed = kmh;
        frames(1);
        EXPECT_EQ(label.text, shown) << kmh;
    }
}

TEST_F(CosmeticTest, Rotation1TurnsAboutEachChosenOwnAxisInTurn) {
    engine::GameObject& spinner = object("Spinner");
    // A starting yaw makes the spinner's own X differ from its parent's X, so turning about the
    // wrong one would fail.
    spinner.setEulerAngles({0, 30, 0});
    auto& r = attach<game::rotation1>(spinner, [](game::rotation1& s) {
        s.x = true;
        s.z = true;
        s.speed = 60;
    });
    const engine::Quat start = spinner.localRotation();
    // 60 degrees per second × 0.25 s = 15. A single frame keeps the two turns whole; over several
    // frames they would alternate in small parts and give another pose.
    world->frame(0.25); // one frame: 15 degrees about its own X, then 15 about its own Z
    // Multiplying on the right turns about the object's own axes, so the Z turn uses the axis as
    // the X turn left it. The order matters because the two do not commute.
    const engine::Quat expected =
        start * engine::quatAngleAxis(15, engine::kRight) * engine::quatAngleAxis(15, engine::kForward);
    EXPECT_TRUE(sameRotation(spinner.localRotation(), expected));
    world->time().setTimeScale(0);
    frames(10);
    EXPECT_TRUE(sameRotation(spinner.localRotation(), expected)) << "frozen play: no spin";
    EXPECT_FLOAT_EQ(r.speed, 60);
}

} // namespace
} // namespace pieces_test
