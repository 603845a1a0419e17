// The helicopter's landing zone on its own: driving into it without having been carried still tells the
// helicopter to land and gives the driving controls back.
#include "RulesWorld.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

namespace rulestest {
namespace {

class HelicopterTest : public RulesWorld {};

TEST_F(HelicopterTest, TheLandingZoneWithoutAHookStillLandsTheHelicopterAndGivesTheControlsBack) {
    startDrive("rules_heli");
    at("/Canvas/DrivePanel/Gear").setActive(false);
    at("/Canvas/DrivePanel/Race").setActive(true);
    component<engine::Image>("/Canvas/DrivePanel/Brake").setEnabled(false);
    component<engine::Scrollbar>("/Canvas/DrivePanel/GearLever").setValue(1);
    const engine::GameObject& zone = at("/LandingZone");
    car().getComponent<physics::Rigidbody>()->teleport(zone.position() + engine::Vec3(0, 1, 0), zone.rotation());
    frames(2);
    EXPECT_TRUE(component<engine::Animator>("/HeliMain").getBool("land"));
    EXPECT_TRUE(at("/Canvas/DrivePanel/Gear").activeSelf());
    EXPECT_FALSE(at("/Canvas/DrivePanel/Race").activeSelf());
    EXPECT_TRUE(component<engine::Image>("/Canvas/DrivePanel/Brake").enabled());
    EXPECT_EQ(component<engine::Scrollbar>("/Canvas/DrivePanel/GearLever").value(), 0);
    EXPECT_TRUE(at("/HeliMain/Carrier/Hook").activeSelf()) << "the hook was never reached";
}

} // namespace
} // namespace rulestest
