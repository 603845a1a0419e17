// The look of the 3D view in a real window: every surface program builds on the driver at every quality,
// each material draws its own pattern, and the proving ground as a player first sees it is a picture whose
// car is clean of shadow acne.
#include <functional>

#include "PngCheck.h"
#include "WindowTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/platform/GlWindow.h"
#include "frontend/render/Renderer.h"
#include "frontend/render/SceneGather.h"

namespace frontendtest {
namespace {

using engine::Vec3;
using frontend::RenderQuality;

struct QualityCase {
    const char* name;
    RenderQuality quality;
};
void PrintTo(const QualityCase& c, std::ostream* os) { *os << c.name; }

class Look : public ::testing::TestWithParam<QualityCase> {
protected:
    frontend::WindowOptions window(int width, int height) const {
        frontend::WindowOptions o = testWindow(width, height);
        o.quality = GetParam().quality;
        return o;
    }
};

TEST_P(Look, EverySurfaceProgramBuildsAndQualityCanChangeWhileRunning) {
    frontend::GlWindow gl;
    std::string error;
    ASSERT_TRUE(gl.open(window(64, 64), error)) << error;
    frontend::Renderer renderer;
    ASSERT_TRUE(renderer.init(GetParam().quality, error)) << error;
    EXPECT_TRUE(renderer.buildAllPrograms(error)) << error;
    // Switched while running (an options screen), the other quality's programs build as well.
    const RenderQuality other = GetParam().quality == RenderQuality::Low ? RenderQuality::High : RenderQuality::Low;
    ASSERT_TRUE(renderer.setQuality(other, error)) << error;
    EXPECT_EQ(renderer.quality(), other);
    EXPECT_TRUE(renderer.buildAllPrograms(error)) << error;
}

/// Where a point of the world lands in a width × height picture (px, origin top left), as the frame's
/// camera sees it.
glm::vec2 onScreen(const frontend::RenderFrame& frame, const Vec3& p, int width, int height) {
    const glm::vec4 clip = frame.view.projection * frame.view.view * glm::vec4(p, 1);
    return {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width),
            (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(height)};
}

/// Runs `frames` frames of a loaded host in a window and saves the last but two as `file`.
void shoot(SteppedHost& host, const frontend::WindowOptions& options, int frames, const std::string& file) {
    host.step = [=](int frame, frontend::FrameContext& ctx) {
        if (frame == frames) ctx.requestScreenshot(file);
        return frame < frames + 2;
    };
    ASSERT_EQ(frontend::runWindowed(host, options), 0);
}

struct Pixel {
    int r, g, b;
};

/// The pixels in a square of half-width `half` around a point.
std::vector<Pixel> around(const RgbImage& image, glm::vec2 at, int half) {
    std::vector<Pixel> out;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const unsigned char* p = image.rgb.data() + 3 * (static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                                             static_cast<size_t>(x));
            out.push_back({p[0], p[1], p[2]});
        }
    return out;
}

int countWhere(const std::vector<Pixel>& pixels, const std::function<bool(const Pixel&)>& test) {
    int n = 0;
    for (const Pixel& p : pixels) n += test(p);
    return n;
}

TEST_P(Look, EachMaterialDrawsItsOwnPattern) {
    TestHost host;
    host.load("frontend_materials");
    const std::string file = freshDir(std::string("materials-") + GetParam().name) + "/materials.png";
    shoot(host, window(960, 540), 4, file);
    RgbImage image;
    std::string why;
    ASSERT_TRUE(readRgb(file, image, why)) << why;
    frontend::RenderFrame frame;
    frontend::gatherScene(host.world(), 960.0f / 540.0f, frame);
    // Each tile is 6 m square seen from 40 m up, about 75 px across: look at its middle 61 px.
    auto tile = [&](const char* name) {
        const engine::GameObject* o = host.world().findPath(std::string("/") + name);
        return o ? around(image, onScreen(frame, o->position(), 960, 540), 30) : std::vector<Pixel>{};
    };
    auto dark = [](const Pixel& p) { return p.r + p.g + p.b < 150; };
    auto bright = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 190; };
    auto yellow = [](const Pixel& p) { return p.r > 170 && p.g > 130 && p.b < 90; };
    auto green = [](const Pixel& p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    auto blue = [](const Pixel& p) { return p.b > p.r + 20 && p.b > p.g; };
    struct Share {
        std::function<bool(const Pixel&)> test;
        double share; ///< of the tile's pixels, at least
    };
    struct Row {
        const char* material;
        Share first, second;
    };
    const Row rows[] = {
        {"checker", {dark, 0.3}, {bright, 0.3}},
        {"hazard", {dark, 0.3}, {yellow, 0.3}},
        {"asphalt",
         {[](const Pixel& p) { return p.r + p.g + p.b < 360 && std::abs(p.r - p.b) < 30; }, 0.6},
         {bright, 0.01}},                                                         // the road and its lane paint
        {"grass", {green, 0.8}, {[](const Pixel& p) { return p.g < 150; }, 0.1}}, // green, mottled darker
        {"water", {blue, 0.8}, {blue, 0.8}},
        {"light", {bright, 0.9}, {bright, 0.9}},
        {"plain",
         {[](const Pixel& p) { return p.r > 150 && std::abs(p.r - p.b) < 20; }, 0.9},
         {[&](const Pixel& p) { return !dark(p); }, 1.0}},
    };
    for (const Row& r : rows) {
        const std::vector<Pixel> pixels = tile(r.material);
        ASSERT_FALSE(pixels.empty()) << r.material;
        for (const Share& l : {r.first, r.second})
            EXPECT_GE(countWhere(pixels, l.test), static_cast<int>(l.share * static_cast<double>(pixels.size())))
                << r.material;
    }
}

TEST_P(Look, TheProvingGroundIsAPictureAndItsCarIsFreeOfShadowAcne) {
    const std::string dir = freshDir(std::string("proving-") + GetParam().name);
    GameHost host(dir + "/data");
    host.load("ProvingGround");
    const int width = 1280, height = 720;
    shoot(host, window(width, height), 30, dir + "/proving.png");
    RgbImage image;
    std::string why;
    ASSERT_TRUE(readRgb(dir + "/proving.png", image, why)) << why;
    EXPECT_LT(dominantColourShare(image), 0.3) << "the frame is mostly one colour";

    // The car's body as the camera saw it, drawn in from its edges so the box's own outline stays out.
    frontend::RenderFrame frame;
    frontend::gatherScene(host.world(), static_cast<float>(width) / height, frame);
    const engine::GameObject* body = host.world().findPath("/TestCar/Body");
    ASSERT_NE(body, nullptr);
    const Vec3 half = body->getComponent<engine::MeshRenderer>()->size * 0.5f;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z);
        const glm::vec2 p = onScreen(frame, Vec3(body->localToWorld() * glm::vec4(local, 1)), width, height);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 inset = (hi - lo) * 0.15f;
    ASSERT_GT(hi.x - lo.x, 80) << "the car is too small on screen to judge";
    const double spread = medianCellSpread(image, static_cast<int>(lo.x + inset.x), static_cast<int>(lo.y + inset.y),
                                           static_cast<int>(hi.x - inset.x), static_cast<int>(hi.y - inset.y));
    EXPECT_LT(spread, 1.0) << "the car's paint is speckled or striped (shadow acne?) between " << lo.x << "," << lo.y
                           << " and " << hi.x << "," << hi.y;
}

INSTANTIATE_TEST_SUITE_P(Window, Look,
                         ::testing::Values(QualityCase{"low", RenderQuality::Low},
                                           QualityCase{"high", RenderQuality::High}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace frontendtest
