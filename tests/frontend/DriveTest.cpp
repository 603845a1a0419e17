// The proving ground's car moves when a player drives it in a window: by the on-screen accelerator
// pressed with the mouse, and by the up arrow held down.
#include "WindowTestSupport.h"
#include "engine/World.h"

namespace frontendtest {
namespace {

constexpr double kDriveSeconds = 2; ///< real time the control is held (s)

enum class Press { Nothing, Accelerator, UpArrow };

struct DriveCase {
    const char* name;
    Press press;
    float minMetres, maxMetres; ///< how far the car must have gone
};

// Named in test output by its name, not by its bytes (ctest lists the printed parameter with the test).
inline void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class Drive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(Drive, HoldingTheThrottleMovesTheCar) {
    GameHost host(freshDir(std::string("drive-") + GetParam().name));
    host.load("ProvingGround");
    engine::GameObject* car = host.world().findPath("/TestCar");
    engine::GameObject* pedal = host.world().findPath("/Canvas/DriveControls/Accelerator");
    ASSERT_TRUE(car && pedal);
    engine::Vec3 start(0), end(0);
    double startedAt = -1;
    host.step = [&](int frame, frontend::FrameContext& ctx) {
        if (frame < 10) return true; // let the car settle on its wheels first
        const double now = host.world().time().unscaledTime();
        if (startedAt < 0) {
            startedAt = now;
            start = car->position();
            if (GetParam().press == Press::Accelerator) {
                auto r = ctx.screenRectOf(*pedal);
                EXPECT_TRUE(r.has_value()) << "the accelerator is not on screen";
                if (r) ctx.holdPointer(r->centreX(), r->centreY(), true);
            } else if (GetParam().press == Press::UpArrow) {
                ctx.setKey("Up", true);
            }
        }
        if (now - startedAt < kDriveSeconds) return true;
        end = car->position();
        return false;
    };
    ASSERT_EQ(frontend::runWindowed(host, testWindow(960, 540)), 0);
    const float moved = glm::distance(start, end);
    EXPECT_GE(moved, GetParam().minMetres);
    EXPECT_LE(moved, GetParam().maxMetres) << "the car went from (" << start.x << ", " << start.y << ", " << start.z
                                           << ") to (" << end.x << ", " << end.y << ", " << end.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Window, Drive,
                         ::testing::Values(DriveCase{"accelerator", Press::Accelerator, 3, 1000},
                                           DriveCase{"upArrow", Press::UpArrow, 3, 1000},
                                           DriveCase{"nothing", Press::Nothing, 0,
                                                     0.3f}), // the car stands still on its own
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace frontendtest
