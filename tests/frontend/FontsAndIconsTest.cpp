// What the theme draws with: the sizes text is rasterised at, and an icon for every name a scene may give.
#include <gtest/gtest.h>

#include "engine/ui/Theme.h"
#include "frontend/ui/Fonts.h"
#include "frontend/ui/SpriteGeometry.h"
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

/// `src` blended over `dst` as the UI blends (source alpha, one minus source alpha), per channel 0..1.
ImVec4 over(ImU32 src, ImVec4 dst) {
    const ImVec4 s = ImGui::ColorConvertU32ToFloat4(src);
    auto mix = [&](float d, float c) { return c * s.w + d * (1 - s.w); };
    return ImVec4(mix(dst.x, s.x), mix(dst.y, s.y), mix(dst.z, s.z), 1);
}

TEST(Sprites, AFaceDrawnOnceOverItsBaseShowsWhatBothLayersShowed) {
    struct Case {
        ImU32 base, face;
    } cases[] = {
        {IM_COL32(151, 43, 36, 230), IM_COL32(210, 60, 50, 230)}, // the brake pedal
        {IM_COL32(43, 137, 58, 115), IM_COL32(60, 190, 80, 115)}, // fading in
        {IM_COL32(10, 20, 30, 255), IM_COL32(200, 100, 0, 0)},    // a clear face on a solid base
        {IM_COL32(10, 20, 30, 0), IM_COL32(200, 100, 0, 128)},    // no base at all
    };
    const ImVec4 grounds[] = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0.2f, 0.6f, 0.9f, 1}};
    for (const Case& c : cases)
        for (const ImVec4& ground : grounds) {
            const ImVec4 layers = over(c.face, over(c.base, ground));
            const ImVec4 once = over(frontend::sprite::layered(c.base, c.face), ground);
            for (auto [a, b] : {std::pair{layers.x, once.x}, {layers.y, once.y}, {layers.z, once.z}})
                EXPECT_NEAR(a, b, 1.5f / 255) << std::hex << c.base << " under " << c.face;
        }
}

} // namespace
} // namespace frontendtest
