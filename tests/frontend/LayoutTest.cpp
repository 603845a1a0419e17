// Where UI elements land: canvas fitting, anchors, pivots and the flip to window pixels.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "engine/ui/RectLayout.h"
#include "frontend/ui/UiLayout.h"

namespace frontendtest {
namespace {

using engine::Vec2;
using engine::Vec3;
using frontend::Rect;

struct LayoutCase {
    const char* what;
    Vec3 anchorMin, anchorMax, pivot, offset, size;
    Vec2 min, extent; ///< expected rectangle inside a 1280 × 720 parent at the origin
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, PlaceTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    engine::RectLayout layout;
    layout.anchorMin = c.anchorMin;
    layout.anchorMax = c.anchorMax;
    layout.pivot = c.pivot;
    layout.offset = c.offset;
    layout.size = c.size;
    Rect r = frontend::layoutRect(Rect{Vec2(0), Vec2(1280, 720)}, layout);
    EXPECT_NEAR(r.min.x, c.min.x, 1e-3) << c.what;
    EXPECT_NEAR(r.min.y, c.min.y, 1e-3) << c.what;
    EXPECT_NEAR(r.size.x, c.extent.x, 1e-3) << c.what;
    EXPECT_NEAR(r.size.y, c.extent.y, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Ui, Layouts,
                         ::testing::Values(LayoutCase{"centred",
                                                      {0.5f, 0.5f, 0},
                                                      {0.5f, 0.5f, 0},
                                                      {0.5f, 0.5f, 0},
                                                      {0, 0, 0},
                                                      {200, 100, 0},
                                                      {540, 310},
                                                      {200, 100}},
                                           LayoutCase{"offset from the centre",
                                                      {0.5f, 0.5f, 0},
                                                      {0.5f, 0.5f, 0},
                                                      {0.5f, 0.5f, 0},
                                                      {100, -50, 0},
                                                      {200, 100, 0},
                                                      {640, 260},
                                                      {200, 100}},
                                           LayoutCase{"pinned to the top right by its own top right",
                                                      {1, 1, 0},
                                                      {1, 1, 0},
                                                      {1, 1, 0},
                                                      {-10, -20, 0},
                                                      {100, 50, 0},
                                                      {1170, 650},
                                                      {100, 50}},
                                           LayoutCase{"stretched over the width, 80 high at the top",
                                                      {0, 1, 0},
                                                      {1, 1, 0},
                                                      {0.5f, 1, 0},
                                                      {0, 0, 0},
                                                      {0, 80, 0},
                                                      {0, 640},
                                                      {1280, 80}},
                                           LayoutCase{"stretched everywhere, inset by a negative size",
                                                      {0, 0, 0},
                                                      {1, 1, 0},
                                                      {0.5f, 0.5f, 0},
                                                      {0, 0, 0},
                                                      {-40, -40, 0},
                                                      {20, 20},
                                                      {1240, 680}},
                                           LayoutCase{"bottom left by its bottom left",
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      {40, 40, 0},
                                                      {100, 100, 0},
                                                      {40, 40},
                                                      {100, 100}}),
                         [](const auto& p) { return frontendtest::caseName(p.param.what); });

TEST(Ui, ACanvasKeepsItsShapeWholeOnAnyWindowAndFlipsToTopLeftPixels) {
    // Same aspect: a plain scale.
    auto half = frontend::fitCanvas(1280, 720, 640, 360);
    EXPECT_FLOAT_EQ(half.scale, 0.5f);
    EXPECT_FLOAT_EQ(half.extent.x, 1280);
    // A wider window gets more layout width at the height's scale; a portrait one more height at the
    // width's: the whole reference rectangle always fits.
    auto wide = frontend::fitCanvas(1280, 720, 2560, 720);
    EXPECT_FLOAT_EQ(wide.scale, 1);
    EXPECT_FLOAT_EQ(wide.extent.x, 2560);
    EXPECT_FLOAT_EQ(wide.extent.y, 720);
    auto portrait = frontend::fitCanvas(1280, 720, 720, 1280);
    EXPECT_FLOAT_EQ(portrait.scale, 720.0f / 1280);
    EXPECT_FLOAT_EQ(portrait.extent.x, 1280);
    EXPECT_GT(portrait.extent.y, 720);
    // A strip kept at the bottom (a banner) lies under the canvas: the canvas fits above it.
    auto banner = engine::fitCanvas(1280, 720, engine::Screen{1280, 720, 72});
    EXPECT_FLOAT_EQ(banner.scale, 648.0f / 720);
    EXPECT_FLOAT_EQ(banner.root().min.y * banner.scale, 72);
    EXPECT_FLOAT_EQ((banner.root().max().y) * banner.scale, 720);
    // The bottom 100 layout units of a half-size window are its bottom 50 pixels.
    Rect screen = frontend::toScreen(Rect{Vec2(0, 0), Vec2(200, 100)}, half);
    EXPECT_FLOAT_EQ(screen.min.y, 310);
    EXPECT_FLOAT_EQ(screen.size.y, 50);
    EXPECT_FLOAT_EQ(screen.size.x, 100);
}

} // namespace
} // namespace frontendtest
