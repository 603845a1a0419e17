// The speed and gear readout: whole km/h rounded down, the gear by its letter or number, written into the
// scene's labels, or drawn on the overlay by itself in a scene that gives it none.
#include "vehiclekit/SpeedReadout.h"

#include <cmath>
#include <limits>

#include "ProvingGround.h"
#include "engine/ui/Text.h"

namespace vehicle_test {
namespace {

using vehiclekit::SpeedReadout;

TEST(SpeedReadoutLabels, WholeKmhRoundedDownAndTheGearByItsLetterOrNumber) {
    const struct {
        float kmh;
        const char* shown;
    } speeds[] = {
        {0, "0"},
        {0.99f, "0"},
        {59.9f, "59"},
        {60, "60"},
        {-2, "0"},            // reversing reads its speed
        {std::nanf(""), "0"}, // a broken body
        {std::numeric_limits<float>::infinity(), "9999"},
        {1e9f, "9999"},
    };
    for (const auto& s : speeds) EXPECT_EQ(SpeedReadout::speedLabel(s.kmh), s.shown) << s.kmh;
    EXPECT_EQ(SpeedReadout::gearLabel(-1), "R");
    EXPECT_EQ(SpeedReadout::gearLabel(0), "N");
    EXPECT_EQ(SpeedReadout::gearLabel(1), "1");
    EXPECT_EQ(SpeedReadout::gearLabel(5), "5");
}

/// The readout's own labels on a drawn frame (those that end in "km/h" or start with "gear").
std::vector<std::string> readoutLabels(engine::World& world) {
    std::vector<std::string> out;
    const engine::Overlay overlay = engine::drawOverlay(world, 1280, 720);
    for (const engine::OverlayLabel& l : overlay.labels())
        if (l.text.ends_with(" km/h") || l.text.starts_with("gear ")) out.push_back(l.text);
    return out;
}

class SpeedReadoutTest : public ProvingGround {};

TEST_F(SpeedReadoutTest, WritesTheScenesLabelsOrWithoutThemDrawsOnTheOverlay) {
    ASSERT_TRUE(loaded);
    auto* readout = world->findPath("/Canvas/SpeedReadout")->getComponent<SpeedReadout>();
    ASSERT_NE(readout, nullptr);
    hold("throttle", 1);
    drive(2);
    const std::string speed = SpeedReadout::speedLabel(controller->currentSpeed);
    ASSERT_NE(speed, "0");
    EXPECT_EQ(readout->speedText->text, speed);
    EXPECT_EQ(readout->gearText->text, std::to_string(controller->gear));
    EXPECT_TRUE(readoutLabels(*world).empty()) << "the scene's labels show it";

    // Any scene can take one with nothing set: it reads the scene's chase camera's car and draws itself.
    readout->speedText = nullptr;
    readout->gearText = nullptr;
    readout->chaseCamera = nullptr;
    drive(0.02f);
    EXPECT_EQ(readoutLabels(*world),
              (std::vector<std::string>{SpeedReadout::speedLabel(controller->currentSpeed) + " km/h",
                                        "gear " + std::to_string(controller->gear)}));

    world->findObjectOfType<vehiclekit::VehicleCamera>()->followTarget = nullptr;
    drive(0.02f);
    EXPECT_EQ(readoutLabels(*world), (std::vector<std::string>{"0 km/h", "gear N"})) << "no car followed";
}

} // namespace
} // namespace vehicle_test
