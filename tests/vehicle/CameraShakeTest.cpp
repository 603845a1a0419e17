// The chase camera's shake on a hard landing: two proving grounds driven alike, one camera shaken. The shake
// moves the camera by no more than shakeAmount, dies away within about half a second and leaves the chase
// exactly where it would have been; the same shake gives the same path in every run; shakeAmount 0 never
// shakes.
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "tests/support/ProvingGroundWorld.h"
#include "vehiclekit/VehicleCamera.h"

namespace vehicle_test {
namespace {

vehiclekit::VehicleCamera& chaseCamera(testsupport::ProvingGroundWorld& g) {
    return *g.world->findPath("/MainCamera")->getComponent<vehiclekit::VehicleCamera>();
}

/// The camera's offset from its unshaken twin, frame by frame, for a second after a shake of that strength.
std::vector<float> shakeAway(float strength, float amount) {
    testsupport::ProvingGroundWorld shaken, still;
    EXPECT_TRUE(shaken.loaded && still.loaded);
    if (!shaken.loaded || !still.loaded) return {};
    for (auto* g : {&shaken, &still}) {
        chaseCamera(*g).shakeAmount = amount;
        g->hold("throttle", 1);
        g->drive(1);
    }
    chaseCamera(shaken).shake(strength);
    std::vector<float> offsets;
    for (int frame = 0; frame < 50; ++frame) {
        shaken.drive(0.02f);
        still.drive(0.02f);
        const engine::Vec3 a = shaken.world->findPath("/MainCamera")->position();
        const engine::Vec3 b = still.world->findPath("/MainCamera")->position();
        offsets.push_back(glm::length(a - b));
    }
    return offsets;
}

TEST(CameraShake, AHardLandingShakesTheCameraALittleForAMomentAndTheSameInEveryRun) {
    const std::vector<float> offsets = shakeAway(1, 0.12f);
    ASSERT_EQ(offsets.size(), 50u);
    const float widest = *std::max_element(offsets.begin(), offsets.end());
    EXPECT_GT(widest, 0.01f) << "a full shake moves the camera";
    EXPECT_LE(widest, 0.12f + 1e-4f) << "never more than shakeAmount";
    for (size_t f = 35; f < offsets.size(); ++f) // 0.7 s on
        EXPECT_LT(offsets[f], 1e-4f) << "frame " << f << ": the shake is over and the chase is where it was";

    EXPECT_EQ(shakeAway(1, 0.12f), offsets) << "the same shake takes the same path";

    const std::vector<float> gentle = shakeAway(0.25f, 0.12f);
    EXPECT_LT(*std::max_element(gentle.begin(), gentle.end()), widest) << "a softer landing shakes less";

    const std::vector<float> off = shakeAway(1, 0);
    EXPECT_LT(*std::max_element(off.begin(), off.end()), 1e-4f) << "shakeAmount 0 never shakes";
}

} // namespace
} // namespace vehicle_test
