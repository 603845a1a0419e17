// The frame-rate overlay: its label's place, size and text, and its smoothing of the scaled frame time.
#include "game/setpieces/fpsDisplay.h"

#include "engine/ui/Overlay.h"
#include "tests/pieces/PiecesFixture.h"

namespace pieces_test {
namespace {

// Checks the overlay by drawing it and reading back its first label. The text and layout tests
// draw without running a frame, so a smoothed time written by hand stays as set; the smoothing
// test runs frames and reads that time directly. The fixture holds one component for the length of
// a test.
class FpsDisplayTest : public PiecesFixture {
public:
    FpsDisplayTest() : fps(object("Diagnostics").addComponent<game::fpsDisplay>()) {}

    std::string shown(int w = 1280, int h = 720) {
        engine::Overlay overlay = engine::drawOverlay(*world, w, h);
        // The placeholder text lets a test compare for "nothing drawn" without indexing an empty
        // list.
        return overlay.labels().empty() ? "(nothing)" : overlay.labels()[0].text;
    }

    game::fpsDisplay& fps;
};

TEST_F(FpsDisplayTest, TextShowsMillisecondsWithOneDecimalAndWholeFramesPerSecond) {
    const std::pair<float, const char*> cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"},
        {0.02f, "20.0 ms (50 fps)"},
        {0.003f, "3.0 ms (333 fps)"},
        {0.0008f, "0.8 ms (1250 fps)"},
        {0.25f, "250.0 ms (4 fps)"},
        {0, "0.0 ms (0 fps)"}, // before the first frame, or worn down by a frozen time scale: no division by 0
    };
    for (auto [deltaTime, text] : cases) {
        fps.deltaTime = deltaTime;
        EXPECT_EQ(shown(), text) << deltaTime;
    }
}

TEST_F(FpsDisplayTest, LabelSitsInTheTopLeftScaledToTheScreenHeight) {
    struct Case {
        int w, h;
        int rectHeight, fontSize; ///< (2 × h) / 100 and (2 × h) / 20, integer division
    };
    // For 333 the sizes are 666 / 100 = 6 and 666 / 20 = 33. At 49 the rectangle's height falls to
    // 98 / 100 = 0, yet the label is still expected, with font size 4.
    for (const Case& c : {Case{1280, 720, 14, 72}, Case{800, 333, 6, 33}, Case{640, 49, 0, 4}}) {
        engine::Overlay overlay = engine::drawOverlay(*world, c.w, c.h);
        // Fatal on failure, because the next line indexes the first label.
        ASSERT_EQ(overlay.labels().size(), 1u);
        const engine::OverlayLabel& label = overlay.labels()[0];
        EXPECT_EQ(label.rect.x, 0);
        EXPECT_EQ(label.rect.y, 0);
        EXPECT_EQ(label.rect.width, c.w);
        EXPECT_EQ(label.rect.height, c.rectHeight) << c.h;
        EXPECT_EQ(label.fontSize, c.fontSize) << c.h;
        EXPECT_EQ(label.alignment, engine::TextAnchor::UpperLeft);
        EXPECT_EQ(label.colour, (engine::Colour{1, 1, 1, 1}));
    }
    fps.setEnabled(false);
    EXPECT_EQ(shown(), "(nothing)") << "a disabled overlay draws nothing";
}

TEST_F(FpsDisplayTest, SmoothsTheScaledFrameTime) {
    frames(1);
    EXPECT_NEAR(fps.deltaTime, 0.1 * kFrame, 1e-6) << "a tenth of the way from 0";
    // Each frame closes a tenth of the remaining gap. After 200 more frames 0.9^200 of it is left,
    // far below the tolerance.
    frames(200);
    EXPECT_NEAR(fps.deltaTime, kFrame, 1e-5);
    EXPECT_EQ(shown(), "16.7 ms (60 fps)");
    world->time().setTimeScale(0.5f);
    frames(200);
    EXPECT_NEAR(fps.deltaTime, kFrame / 2, 1e-5) << "slow motion reads as shorter frames";
    world->time().setTimeScale(0);
    frames(30);
    // With a scaled frame time of 0 each frame just multiplies by 0.9: 0.9^30 = 0.042, so 8.3 ms
    // falls to about 0.35 ms.
    EXPECT_NEAR(fps.deltaTime, kFrame / 2 * std::pow(0.9, 30), 1e-6) << "frozen play falls towards 0";
}

} // namespace
} // namespace pieces_test
