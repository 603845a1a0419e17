/*
 * Splits the camera's view into depth stretches and computes, for each, the sun's projection and
 * its place in the shadow atlas. fitCascades takes the split distances from cascadeSplits, wraps
 * each stretch in a sphere, snaps that to the texel grid and builds the matrices for drawing and
 * for lookup.
 */
#include "frontend/render/ShadowCascades.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

using engine::Mat4;
using engine::Vec3;

/// The smallest sphere around the stretch [near, far] of a view along its axis: its centre on the axis,
/// at `centre` m, and its radius (m). `spread2` is the squared tangent of the view's corner.
void sliceSphere(float nearD, float farD, float spread2, float& centre, float& radius) {
    // The point equally far from the near and far corners. For 1 to 3 m and spread2 0.25 it is 8 *
    // 1.25 / 4 = 2.5, with radius sqrt(2.5), about 1.58. farD must exceed nearD.
    centre = (farD * farD - nearD * nearD) * (1 + spread2) / (2 * (farD - nearD));
    // In a wide view that point lies beyond the far end; there the far corners alone set the
    // radius.
    centre = std::clamp(centre, nearD, farD);
    const float toFar = farD - centre, toNear = centre - nearD;
    radius = std::sqrt(std::max(toFar * toFar + farD * farD * spread2, toNear * toNear + nearD * nearD * spread2));
}

Mat4 sunView(const Vec3& sunDirection) {
    const Vec3 along = glm::normalize(sunDirection);
    // lookAt breaks down when up is parallel to the view, so a nearly vertical sun uses Z instead.
    const Vec3 up = std::abs(along.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    return glm::lookAt(Vec3(0), along, up);
}

} // namespace

std::vector<float> cascadeSplits(float nearPlane, float distance, int count) {
    std::vector<float> splits;
    const float n = std::max(nearPlane, 0.05f), f = std::max(distance, n * 2);
    constexpr float kLogShare = 0.85f;
    for (int i = 1; i <= count; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(count);
        // From 1 to 100 m in two steps, the first ends at 0.85 * 10 + 0.15 * 50.5 = 16.1 and the
        // last at 100.
        splits.push_back(kLogShare * n * std::pow(f / n, s) + (1 - kLogShare) * (n + (f - n) * s));
    }
    return splits;
}

std::vector<ShadowCascade> fitCascades(const ViewSetup& view, const Vec3& sunDirection, float distance,
                                       const ShadowAtlasLayout& atlas) {
    const float tanY = std::tan(glm::radians(view.fieldOfView) / 2), tanX = tanY * view.aspect;
    const float spread2 = tanX * tanX + tanY * tanY;
    const Mat4 light = sunView(sunDirection);
    const Vec3 forward = glm::normalize(view.forward);
    const std::vector<float> splits = cascadeSplits(view.nearPlane, std::min(distance, view.farPlane), atlas.cascades);
    std::vector<ShadowCascade> cascades;
    float nearD = view.nearPlane;
    for (int i = 0; i < atlas.cascades; ++i) {
        ShadowCascade c;
        c.farDistance = splits[static_cast<size_t>(i)];
        float along = 0, radius = 0;
        sliceSphere(nearD, c.farDistance, spread2, along, radius);
        // A radius in whole texels of a coarse step keeps the square's size steady as the view turns.
        radius = std::ceil(radius * 1.04f + 0.5f);
        // The margin added to the radius leaves room for the snap below, which moves the centre by
        // up to a texel. A radius of 12 m on 1024 px gives texels of 0.023 m.
        c.texelSize = 2 * radius / static_cast<float>(atlas.tileSize);
        Vec3 centre = Vec3(light * glm::vec4(view.eye + forward * along, 1));
        // The sun's frame is fixed to the world's origin, so whole-texel steps keep texels on the
        // same world points: with 0.025 m texels, 5.03 becomes 5.025.
        centre.x = std::floor(centre.x / c.texelSize) * c.texelSize;
        centre.y = std::floor(centre.y / c.texelSize) * c.texelSize;
        // The light looks down -Z, so depth is -z. Only the side toward the sun is extended,
        // giving a range of 2 * radius + kShadowCasterReach.
        const float zNear = -centre.z - radius - kShadowCasterReach, zFar = -centre.z + radius;
        c.depthRange = zFar - zNear;
        c.lightViewProjection =
            glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius, zNear, zFar) * light;
        c.volume = Frustum::fromViewProjection(c.lightViewProjection);
        c.tileX = i % atlas.columns();
        c.tileY = i / atlas.columns();
        const float cols = static_cast<float>(atlas.columns()), rows = static_cast<float>(atlas.rows());
        // Shrinks 0..1 to one square: tile (1, 0) of a 2 × 2 atlas covers x 0.5 to 1 and y 0 to
        // 0.5. Depth is untouched.
        const Mat4 toTile =
            glm::translate(Mat4(1), Vec3(static_cast<float>(c.tileX) / cols, static_cast<float>(c.tileY) / rows, 0)) *
            glm::scale(Mat4(1), Vec3(1 / cols, 1 / rows, 1));
        const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
        // Applied right to left: world to clip space, clip -1..1 to 0..1, then into the tile.
        c.lookup = toTile * toTexture * c.lightViewProjection;
        cascades.push_back(c);
        nearD = c.farDistance;
    }
    return cascades;
}

} // namespace frontend
