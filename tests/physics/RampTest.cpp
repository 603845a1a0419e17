// A ramp's slope is one face: a body sliding or scraping up it is pushed straight up the slope, never sideways
// by an edge inside the face.
#include <cmath>

#include "PhysicsFixture.h"
#include "physics/MeshCollider.h"

namespace physics_test {
namespace {

class RampTest : public PhysicsFixture {};

TEST_F(RampTest, ABodyRunningUpTheSlopeStaysOnItsLine) {
    engine::GameObject& ground = object("Ground", {0, -0.5f, 0});
    box(ground, {40, 1, 80});
    // A kicker as the levels lay them: 4 m wide, rising 2 m over 8 m along +z.
    engine::GameObject& ramp = object("Ramp", {0, 1, 10});
    auto& wedge = ramp.addComponent<physics::MeshCollider>();
    wedge.setShape("ramp");
    wedge.setSize({4, 2, 8});
    // Across the middle of the slope, and off to either side of it, where a split face would have its seam.
    for (float x : {-1.2f, 0.0f, 1.2f}) {
        SCOPED_TRACE(x);
        physics::Rigidbody& slab = cube("Slab" + std::to_string(static_cast<int>(x * 10)), {x, 0.16f, 2});
        static_cast<physics::BoxCollider&>(*slab.gameObject().getComponent<physics::BoxCollider>())
            .setSize({1.4f, 0.3f, 1.4f});
        slab.setVelocity({0, 0, 12});
        steps(40);
        const engine::Vec3 at = slab.gameObject().position();
        EXPECT_GT(at.z, 8) << "it reached the slope";
        EXPECT_NEAR(at.x, x, 0.05f) << "pushed sideways";
        world->destroyImmediate(slab.gameObject());
        steps(1);
    }
}

} // namespace
} // namespace physics_test
