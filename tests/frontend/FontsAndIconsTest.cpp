// What the theme draws with: the sizes text is rasterised at, and an icon for every name a scene may give.
#include <gtest/gtest.h>

#include "engine/ui/Theme.h"
#include "frontend/ui/Fonts.h"
#include "frontend/ui/Sprites.h"

namespace frontendtest {
namespace {

TEST(Fonts, TextIsRasterisedAtItsSizeOrALittleAboveNeverBelow) {
    struct Case {
        float px, expected;
    };
    const Case cases[] = {
        {11, 11}, {11.2f, 12}, {13.99f, 14}, {24, 24}, // whole pixels up to 24 px
        {0, 6},   {-3, 6},     {1e9f, 400},            // clamped to what is worth an atlas
    };
    for (const Case& c : cases) EXPECT_EQ(frontend::fontRasterSize(c.px), c.expected) << c.px;
    // Above 24 px in steps of about 8 %, each at least the size asked for, and the same size for the sizes of
    // one step (so a window's few sizes make few faces).
    float previous = 0;
    int faces = 0;
    for (float px = 24.5f; px < 400; px += 0.25f) {
        const float face = frontend::fontRasterSize(px);
        EXPECT_GE(face, px);
        EXPECT_LE(face, px * 1.09f + 1) << px;
        EXPECT_EQ(face, std::floor(face)) << "whole pixels";
        EXPECT_GE(face, previous) << px;
        faces += face != previous;
        previous = face;
    }
    EXPECT_LT(faces, 45);
}

TEST(Icons, EveryIconAScenesButtonMayNameIsDrawn) {
    for (std::string_view name : engine::iconNameList()) EXPECT_TRUE(frontend::hasSprite(name)) << name;
    for (const char* shape : {"", "rounded", "panel", "button", "round", "ring", "pedal", "arrow", "cross"})
        EXPECT_TRUE(frontend::hasSprite(shape)) << shape;
    EXPECT_FALSE(frontend::hasSprite("rocket"));
}

} // namespace
} // namespace frontendtest
