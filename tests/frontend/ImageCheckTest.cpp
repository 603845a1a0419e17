// The picture checks the screenshot tests lean on: they must tell a real frame from a flat one, and a
// smoothly shaded surface from one striped or speckled by shadow acne.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "PngCheck.h"
#include "WindowTestSupport.h"

namespace frontendtest {
namespace {

/// A width × height picture whose pixel (x, y) is `shade(x, y)` (grey, 0..255).
template <class Shade>
RgbImage grey(int width, int height, Shade shade) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<unsigned char>(std::clamp(shade(x, y), 0, 255));
            image.rgb.insert(image.rgb.end(), {v, v, v});
        }
    return image;
}

TEST(ImageChecks, AcneStripesAndSpeckleStandOutFromSmoothShadingAndEdges) {
    struct Case {
        const char* what;
        RgbImage image;
        bool grainy;
    };
    const Case cases[] = {
        {"a smooth gradient (a lit curve)", grey(64, 64, [](int x, int y) { return 40 + x * 2 + y; }), false},
        {"two flat faces meeting at an edge", grey(64, 64, [](int x, int) { return x < 30 ? 80 : 200; }), false},
        {"stripes two pixels apart (acne)", grey(64, 64, [](int x, int y) { return (x + y) / 2 % 2 ? 90 : 130; }),
         true},
        {"speckle (acne)", grey(64, 64, [](int x, int y) { return (x * 7919 + y * 104729) % 17 < 6 ? 70 : 120; }),
         true},
    };
    for (const Case& c : cases) {
        const double spread = medianCellSpread(c.image, 0, 0, 64, 64);
        if (c.grainy) {
            EXPECT_GT(spread, 5) << c.what;
        } else {
            EXPECT_LT(spread, 1) << c.what;
        }
    }
}

TEST(ImageChecks, AScreenshotMostlyOfOneColourIsRejected) {
    const std::string dir = freshDir("image-checks");
    struct Case {
        const char* what;
        RgbImage image;
        bool good;
    };
    const Case cases[] = {
        {"a varied picture", grey(160, 90, [](int x, int y) { return (x * 3 + y * 5) % 256; }), true},
        {"a flat frame with a small busy corner",
         grey(160, 90, [](int x, int y) { return x < 40 && y < 20 ? (x * 37 + y * 11) % 256 : 20; }), false},
    };
    for (const Case& c : cases) {
        const std::string file = dir + "/" + std::to_string(&c - cases) + ".png";
        ASSERT_TRUE(
            stbi_write_png(file.c_str(), c.image.width, c.image.height, 3, c.image.rgb.data(), c.image.width * 3));
        std::string why;
        EXPECT_EQ(checkScreenshot(file, 160, 90, why), c.good) << c.what << ": " << why;
        if (!c.good) { EXPECT_NE(why.find("mostly one colour"), std::string::npos) << why; }
    }
}

} // namespace
} // namespace frontendtest
