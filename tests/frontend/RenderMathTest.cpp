// The renderer's arithmetic and bookkeeping, without a window: what a scene gathers into a frame, how the
// shadow cascades fit the view, what culling and batching keep, and the generated noise and hills.
#include <cmath>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sky.h"
#include "frontend/render/DrawLists.h"
#include "frontend/render/NoiseTexture.h"
#include "frontend/render/RenderQuality.h"
#include "frontend/render/SceneGather.h"
#include "frontend/render/SceneTarget.h"
#include "frontend/render/ShadowCascades.h"
#include "frontend/render/ShapeMesh.h"
#include "frontend/render/SkyPass.h"

namespace frontendtest {
namespace {

using engine::Vec3;
using frontend::RenderQuality;
using frontend::Shape;

TEST(RenderQuality, SoftwareRenderersStartLowAndNamesRoundTrip) {
    EXPECT_EQ(frontend::defaultRenderQuality("llvmpipe (LLVM 15.0.6, 256 bits)"), RenderQuality::Low);
    EXPECT_EQ(frontend::defaultRenderQuality("softpipe"), RenderQuality::Low);
    EXPECT_EQ(frontend::defaultRenderQuality("Google SwiftShader"), RenderQuality::Low);
    EXPECT_EQ(frontend::defaultRenderQuality("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"),
              RenderQuality::High);
    EXPECT_EQ(frontend::defaultRenderQuality(""), RenderQuality::High);
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::High})
        EXPECT_EQ(frontend::renderQualityFromName(frontend::renderQualityName(q)), q);
    EXPECT_EQ(frontend::renderQualityFromName("medium"), std::nullopt);
    EXPECT_LT(frontend::qualitySettings(RenderQuality::Low).shadowCascades,
              frontend::qualitySettings(RenderQuality::High).shadowCascades);
    // Low draws the 3D view of a big window at fewer pixels and scales it up; high draws every pixel.
    const int most = frontend::qualitySettings(RenderQuality::Low).scenePixels;
    EXPECT_EQ(frontend::qualitySettings(RenderQuality::High).scenePixels, 0);
    EXPECT_EQ(frontend::sceneScale(1280, 720, 0), 1);
    EXPECT_EQ(frontend::sceneScale(640, 360, most), 1) << "a window within the budget is drawn whole";
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{800, 1000}}) {
        const float scale = frontend::sceneScale(w, h, most);
        const double pixels = frontend::scaledPixels(w, scale) * frontend::scaledPixels(h, scale);
        EXPECT_LE(pixels, most * 1.01) << w << "x" << h;
        EXPECT_GE(pixels, most * 0.99) << w << "x" << h;
    }
    EXPECT_EQ(frontend::scaledPixels(1, 0.1f), 1) << "a tiny window still gets a pixel";
}

/// A chase-camera view 3 m up at the origin looking along +Z, a little down.
frontend::ViewSetup chaseView(const Vec3& eye = Vec3(0, 3, 0), float yawDegrees = 0) {
    frontend::ViewSetup v;
    const engine::Quat turn = engine::quatFromEulerDegrees(Vec3(10, yawDegrees, 0));
    v.eye = eye;
    v.forward = turn * Vec3(0, 0, 1);
    v.view = frontend::viewFromPose(eye, turn);
    v.fieldOfView = 60;
    v.aspect = 16.0f / 9;
    v.nearPlane = 0.3f;
    v.farPlane = 1000;
    v.projection = glm::perspective(glm::radians(v.fieldOfView), v.aspect, v.nearPlane, v.farPlane);
    v.valid = true;
    return v;
}

TEST(Culling, SpheresOutsideTheViewAreLeftOutAndThoseTouchingItKept) {
    const frontend::ViewSetup v = chaseView();
    const frontend::Frustum f = frontend::Frustum::fromViewProjection(v.projection * v.view);
    EXPECT_TRUE(f.intersectsSphere(Vec3(0, 2, 20), 1));     // ahead
    EXPECT_FALSE(f.intersectsSphere(Vec3(0, 2, -20), 1));   // behind
    EXPECT_FALSE(f.intersectsSphere(Vec3(0, 2, 1200), 1));  // past the far plane
    EXPECT_FALSE(f.intersectsSphere(Vec3(-200, 2, 20), 5)); // far off to the left
    EXPECT_TRUE(f.intersectsSphere(Vec3(0, 0, 0), 30));     // the ground the eye stands in
    EXPECT_TRUE(f.intersectsSphere(Vec3(-25, 2, 20), 15));  // its edge reaches into the view
}

TEST(ShadowCascades, EachCascadeHoldsItsStretchOfTheViewAndStaysOnItsTexelGrid) {
    const frontend::ShadowAtlasLayout atlas{3, 1024};
    const Vec3 sun = glm::normalize(Vec3(-0.4f, -1, 0.5f));
    const auto cascades = frontend::fitCascades(chaseView(), sun, 120, atlas);
    ASSERT_EQ(cascades.size(), 3u);
    EXPECT_FLOAT_EQ(cascades.back().farDistance, 120);
    // Every point of a cascade's stretch of the view lands inside its square, at a depth the map keeps.
    const frontend::ViewSetup v = chaseView();
    const glm::mat4 toWorld = glm::inverse(v.projection * v.view);
    float nearD = v.nearPlane;
    for (const auto& c : cascades) {
        EXPECT_GT(c.farDistance, nearD);
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f})
                for (float d : {nearD, c.farDistance}) {
                    glm::vec4 ray = toWorld * glm::vec4(sx, sy, 1, 1);
                    const Vec3 dir = glm::normalize(Vec3(ray) / ray.w - v.eye);
                    const Vec3 p = v.eye + dir * (d / glm::dot(dir, v.forward));
                    const glm::vec4 clip = c.lightViewProjection * glm::vec4(p, 1);
                    EXPECT_LE(std::abs(clip.x), 1.001f) << c.farDistance;
                    EXPECT_LE(std::abs(clip.y), 1.001f) << c.farDistance;
                    EXPECT_LE(std::abs(clip.z), 1.001f) << c.farDistance;
                }
        nearD = c.farDistance;
    }
    // Turning the camera keeps each square's size; moving it a little keeps a fixed point on the same
    // place within its texel, so shadows neither swim nor crawl.
    const auto turned = frontend::fitCascades(chaseView(Vec3(0, 3, 0), 70), sun, 120, atlas);
    const auto moved = frontend::fitCascades(chaseView(Vec3(0.37f, 3, 0.81f)), sun, 120, atlas);
    const Vec3 fixed(2, 0, 5);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(turned[i].texelSize, cascades[i].texelSize);
        auto texel = [&](const frontend::ShadowCascade& c) {
            glm::vec4 uv = c.lookup * glm::vec4(fixed, 1);
            return glm::fract(glm::vec2(uv) * glm::vec2(atlas.width(), atlas.height()));
        };
        EXPECT_NEAR(glm::distance(texel(moved[i]), texel(cascades[i])), 0, 2e-2) << i;
    }
}

TEST(ShadowCascades, FarCascadesTakeTurnsAndAKeptOneStillCoversTheView) {
    // The nearest every frame; the farther ones every other frame, in turn; all after a jump.
    for (std::uint64_t frame = 0; frame < 4; ++frame) {
        EXPECT_TRUE(frontend::redrawCascade(0, frame, false));
        EXPECT_NE(frontend::redrawCascade(1, frame, false), frontend::redrawCascade(1, frame + 1, false));
        EXPECT_NE(frontend::redrawCascade(1, frame, false), frontend::redrawCascade(2, frame, false));
        EXPECT_TRUE(frontend::redrawCascade(2, frame, true));
    }
    const frontend::ShadowAtlasLayout atlas{3, 1024};
    const Vec3 sun = glm::normalize(Vec3(-0.4f, -1, 0.5f));
    const frontend::ViewSetup before = chaseView(), after = chaseView(Vec3(0.3f, 3, 1.2f), 2);
    const auto kept = frontend::fitCascades(before, sun, 120, atlas);
    EXPECT_TRUE(frontend::cascadesStillFit(kept, before, after, sun, sun, 3));
    EXPECT_FALSE(frontend::cascadesStillFit(kept, before, chaseView(Vec3(0, 3, 30)), sun, sun, 3)); // a reset
    EXPECT_FALSE(frontend::cascadesStillFit(kept, before, after, sun, glm::normalize(Vec3(0.4f, -1, 0.5f)), 3));
    EXPECT_FALSE(frontend::cascadesStillFit(kept, before, after, sun, sun, 2)); // another quality
    EXPECT_FALSE(frontend::cascadesStillFit({}, before, after, sun, sun, 3));   // nothing drawn yet
    // A car at 120 km/h moves about this far in a frame at 30 fps: last frame's far maps still hold every
    // point of this frame's stretches, so a kept map never leaves a part of the view without its shadows.
    const auto fresh = frontend::fitCascades(after, sun, 120, atlas);
    const glm::mat4 toWorld = glm::inverse(after.projection * after.view);
    for (size_t i = 1; i < 3; ++i)
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f})
                for (float d : {fresh[i - 1].farDistance, fresh[i].farDistance}) {
                    const glm::vec4 ray = toWorld * glm::vec4(sx, sy, 1, 1);
                    const Vec3 dir = glm::normalize(Vec3(ray) / ray.w - after.eye);
                    const Vec3 p = after.eye + dir * (d / glm::dot(dir, after.forward));
                    const glm::vec4 clip = kept[i].lightViewProjection * glm::vec4(p, 1);
                    EXPECT_LE(std::abs(clip.x), 1.0f) << i << " " << d;
                    EXPECT_LE(std::abs(clip.y), 1.0f) << i << " " << d;
                }
}

frontend::DrawItem item(frontend::Shape shape, const char* material, Vec3 at, float radius, bool casts = true) {
    frontend::DrawItem d;
    d.shape = shape;
    d.material = engine::materialIndex(*engine::findMaterial(material));
    d.model = glm::translate(engine::Mat4(1), at);
    d.centre = at;
    d.radius = radius;
    d.castsShadow = casts;
    return d;
}

TEST(DrawLists, TheViewCullsSortsGroundLastAndSeeThroughFarToNear) {
    frontend::RenderFrame frame;
    frame.view = chaseView();
    frame.opaque = {item(frontend::Shape::Box, "grass", Vec3(0, -0.5f, 100), 300, false),
                    item(frontend::Shape::Box, "paint", Vec3(0, 1, 8), 2.5f),
                    item(frontend::Shape::Sphere, "grass", Vec3(10, 4, 300), 2.5f), // a tree far down the road
                    item(frontend::Shape::Box, "paint", Vec3(0, 1, -40), 2.5f)};    // behind the camera
    frame.transparent = {item(frontend::Shape::Box, "glass", Vec3(0, 1, 6), 1),
                         item(frontend::Shape::Water, "water", Vec3(0, 0, 60), 20, false)};
    const auto cascades = frontend::fitCascades(frame.view, Vec3(0, -1, 0.3f), 90, frontend::ShadowAtlasLayout{2, 512});
    frontend::DrawLists lists;
    frontend::buildDrawLists(frame, cascades, lists);
    EXPECT_EQ(lists.culled, 1);
    ASSERT_EQ(lists.opaque.size(), 3u);
    EXPECT_EQ(lists.opaque.front().material, frame.opaque[1].material); // the car's paint before the ground
    EXPECT_EQ(lists.opaque[1].shape, frontend::Shape::Sphere);          // trees are ground-coloured too: next
    EXPECT_EQ(lists.opaque[1].detail, frontend::MeshDetail::Coarse);    // and far enough for the coarse mesh
    EXPECT_EQ(lists.opaque.back().shape, frontend::Shape::Box);         // the ground the eye stands over: last
    ASSERT_EQ(lists.transparent.size(), 2u);
    EXPECT_EQ(lists.transparent[0].shape, frontend::Shape::Water); // the farther first
    int casters = 0;
    for (const auto& b : lists.casters[0]) casters += b.count;
    EXPECT_EQ(casters, 2); // the car and the glass; the ground and the water cast nothing
}

TEST(DrawLists, BroadPartsTheEyeStandsOverDrawNearestSurfaceFirstWhateverTheirMaterial) {
    frontend::RenderFrame frame;
    frame.view = chaseView(Vec3(0, 3, 30));
    auto broad = [](const char* material, Shape shape, Vec3 at, Vec3 size) {
        frontend::DrawItem d = item(shape, material, at, 0.5f * glm::length(size), false);
        d.model = glm::scale(d.model, size);
        return d;
    };
    frame.opaque = {broad("plain", Shape::Plane, Vec3(0, -260, 0), Vec3(6000, 1, 6000)), // a backdrop's ground
                    broad("sand", Shape::Box, Vec3(0, -22, 600), Vec3(2000, 4, 2600)),   // the level's floor
                    broad("asphalt", Shape::Box, Vec3(0, -0.5f, 30), Vec3(4, 1, 40)),    // the road underfoot
                    item(Shape::Box, "paint", Vec3(0, 1, 38), 2.5f)};                    // the car
    frontend::DrawLists lists;
    frontend::buildDrawLists(frame, {}, lists);
    ASSERT_EQ(lists.opaque.size(), 4u);
    const char* expected[] = {"paint", "asphalt", "sand", "plain"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lists.opaque[i].material, engine::materialIndex(*engine::findMaterial(expected[i]))) << i;
}

TEST(DrawLists, WaterGetsTheGridItsWavesNeed) {
    using frontend::MeshDetail;
    const Vec3 eye(0, 3, 0);
    struct Case {
        Vec3 size; ///< m, width, 0, length
        float distance;
        MeshDetail expected;
    } cases[] = {
        {Vec3(8, 0, 60), 20, MeshDetail::Long},      // a crossing under the road
        {Vec3(8, 0, 200), 20, MeshDetail::Long},     // the longest a level lays
        {Vec3(20, 0, 40), 20, MeshDetail::Fine},     // only twice as long: the square grid
        {Vec3(200, 0, 200), 0, MeshDetail::Fine},    // a pond the camera is over: its waves still show
        {Vec3(900, 0, 1400), 0, MeshDetail::Coarse}, // a lake: its fine cells would span four waves
        {Vec3(8, 0, 60), 2000, MeshDetail::Coarse},  // far away, whatever its shape
    };
    for (const Case& c : cases) {
        frontend::DrawItem water =
            item(frontend::Shape::Water, "water", Vec3(0, 0, c.distance), 0.5f * glm::length(c.size));
        water.model = glm::scale(water.model, Vec3(c.size.x, 1, c.size.z));
        EXPECT_EQ(frontend::detailFor(water, eye), c.expected) << c.size.x << "x" << c.size.z << " at " << c.distance;
    }
    // The long grid spans the same unit square with rows along Z only, and far fewer triangles.
    const frontend::MeshData fine = frontend::makeShapeMesh(frontend::Shape::Water, MeshDetail::Fine);
    const frontend::MeshData along = frontend::makeShapeMesh(frontend::Shape::Water, MeshDetail::Long);
    EXPECT_EQ(along.indices.size() * frontend::kFineWaterCells / frontend::kLongWaterAcross, fine.indices.size());
    float lo = 1, hi = -1;
    for (const auto& v : along.vertices) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
    EXPECT_FLOAT_EQ(lo, -0.5f);
    EXPECT_FLOAT_EQ(hi, 0.5f);
    EXPECT_EQ(frontend::makeShapeMesh(frontend::Shape::Box, MeshDetail::Long).indices.size(),
              frontend::makeShapeMesh(frontend::Shape::Box).indices.size());
}

TEST(GeneratedArt, TheNoiseTilesAndSpansItsRangeAndTheHillsWrapAround) {
    const int size = 64;
    const std::vector<std::uint8_t> noise = frontend::makeNoiseTexture(size);
    ASSERT_EQ(noise.size(), static_cast<size_t>(size * size * 4));
    EXPECT_EQ(noise, frontend::makeNoiseTexture(size)); // the same every run
    for (size_t ch = 0; ch < 4; ++ch) {
        int lo = 255, hi = 0;
        double seam = 0, inside = 0;
        for (int y = 0; y < size; ++y) {
            auto at = [&](int x) { return static_cast<int>(noise[(static_cast<size_t>(y) * size + x) * 4 + ch]); };
            for (int x = 0; x < size; ++x) lo = std::min(lo, at(x)), hi = std::max(hi, at(x));
            seam += std::abs(at(size - 1) - at(0)); // across the wrap
            inside += std::abs(at(size / 2) - at(size / 2 - 1));
        }
        EXPECT_EQ(lo, 0) << ch;
        EXPECT_EQ(hi, 255) << ch;
        EXPECT_LT(seam, inside * 2 + size * 4) << "channel " << ch << " has a seam where it wraps";
    }
    const std::vector<float> ridge = frontend::hillRidge(720, 0.31f);
    ASSERT_EQ(ridge.size(), 720u);
    for (float h : ridge) EXPECT_TRUE(h >= 0 && h <= 1);
    EXPECT_NEAR(ridge.front(), ridge.back(), 0.05f);
}

TEST(SceneGather, ASkyLightsTheSceneAloneAndShiningPartsGetHalosAndBlink) {
    TestHost host;
    host.load("frontend_gather");
    auto& world = host.world();
    world.frame(0.1);
    frontend::RenderFrame frame;
    frontend::gatherScene(world, 16.0f / 9, frame);
    const engine::Sky& sky = *world.findPath("/Sky")->getComponent<engine::Sky>();
    EXPECT_NEAR(glm::distance(frame.sun.direction, -sky.toSun()), 0, 1e-5); // not the Light's
    EXPECT_NEAR(frame.sun.colour.y, 1, 1e-5);                               // white, not the Light's red
    EXPECT_TRUE(frame.sun.shadows);
    EXPECT_NEAR(frame.environment.horizon.y, 0.25f, 0.01f); // the sky's grey horizon, not the fog's green
    EXPECT_EQ(frame.environment.fogStart, 50);
    ASSERT_EQ(frame.transparent.size(), 1u); // the glass
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[1].material, engine::materialIndex(*engine::findMaterial("asphalt")));
    ASSERT_EQ(frame.sprites.size(), 1u); // the beacon's halo; the exhaust has released nothing yet
    EXPECT_EQ(frame.sprites[0].kind, engine::ParticleSprite::Glow);
    EXPECT_FLOAT_EQ(frame.sprites[0].size, 2);

    // In the second half of its second, the beacon (1 Hz) is dark and has no halo; a burst shows as glows.
    for (int i = 0; i < 9; ++i) world.frame(0.05);
    world.findPath("/Exhaust")->getComponent<engine::ParticleEmitter>()->play();
    world.frame(0.02);
    frontend::gatherScene(world, 16.0f / 9, frame);
    EXPECT_EQ(frame.opaque[0].light, 0);
    EXPECT_EQ(frame.sprites.size(), 10u);
    for (const auto& s : frame.sprites) EXPECT_GT(s.position.x, 4.0f); // around the exhaust, in the world
}

} // namespace
} // namespace frontendtest
