// Tyre grip: every physics step, a sideways force against the skid and a downforce that grows with the
// forward speed in either direction, both continuous forces times the step's length, in the car's frame.
#include "game/vehicle/HandleTyreGrip.h"
#include "tests/pieces/PiecesFixture.h"

namespace pieces_test {
namespace {

class TyreGripTest : public PiecesFixture {};

TEST_F(TyreGripTest, PushesAgainstTheSkidAndDownInProportionToForwardSpeed) {
    // One 0.02 s step of a 1000 kg car with the default grip 1000 and downforce 55000:
    //   sideways: x × (1000 × −140) × 0.02 N for 0.02 s → Δv = −0.056 m/s per m/s of skid;
    //   down:     −|z| × 55000 × 0.02 N for 0.02 s     → Δv = −0.022 m/s per m/s forwards or backwards.
    struct Case {
        const char* what;
        float yaw;               ///< degrees: the car's heading
        engine::Vec3 velocity;   ///< m/s, world axes
        engine::Vec3 expectedDv; ///< m/s, world axes
        bool enabled = true;
    };
    const Case cases[] = {
        {"skidding right", 0, {2, 0, 0}, {-0.112f, 0, 0}},
        {"skidding left", 0, {-2, 0, 0}, {0.112f, 0, 0}},
        {"driving forwards", 0, {0, 0, 10}, {0, -0.22f, 0}},
        {"reversing", 0, {0, 0, -10}, {0, -0.22f, 0}},
        {"forwards and skidding", 0, {1, 0, 20}, {-0.056f, -0.44f, 0}},
        {"heading +X: world X is forwards", 90, {10, 0, 0}, {0, -0.22f, 0}},
        {"heading +X: world Z is to the left", 90, {0, 0, 2}, {0, 0, -0.112f}},
        {"standing still", 0, {0, 0, 0}, {0, 0, 0}},
        {"disabled", 0, {2, 0, 10}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics::Rigidbody& rb = body(c.what, {0, 0, 0}, "Player", 1000);
        rb.gameObject().setEulerAngles({0, c.yaw, 0});
        auto& grip = rb.gameObject().addComponent<game::HandleTyreGrip>();
        grip.setEnabled(c.enabled);
        rb.setVelocity(c.velocity);
        world->frame(engine::Time::kFixedStep); // exactly one physics step
        const engine::Vec3 dv = rb.velocity() - c.velocity;
        EXPECT_NEAR(dv.x, c.expectedDv.x, 1e-4);
        EXPECT_NEAR(dv.y, c.expectedDv.y, 1e-4);
        EXPECT_NEAR(dv.z, c.expectedDv.z, 1e-4);
        world->destroyImmediate(rb.gameObject());
    }
}

TEST_F(TyreGripTest, ACarWithoutABodyIsReportedOnceAndLeftAlone) {
    engine::GameObject& o = object("Shell");
    o.addComponent<game::HandleTyreGrip>();
    frames(10);
    int reports = 0;
    for (const auto& line : log.lines()) reports += line.text.find("no Rigidbody") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace pieces_test
