#pragma once
// Cascaded shadow maps fitted to the camera: the view is cut into stretches along its depth, nearest
// smallest, and each gets its own square of the shadow atlas, so near shadows are sharp and far ones still
// there. Each square is the bounding sphere of its stretch, snapped to whole texels in the sun's frame, so
// shadows neither swim as the camera turns nor crawl as it moves.
#include <vector>

#include "frontend/render/Culling.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

struct ShadowCascade {
    engine::Mat4 lightViewProjection{1}; ///< world to the cascade's clip cube, for drawing its casters
    engine::Mat4 lookup{1};              ///< world to shadow-atlas texture coordinates and depth (0..1)
    Frustum volume;                      ///< what its casters must touch
    float farDistance = 0;               ///< m along the view where this cascade ends
    float texelSize = 0;                 ///< m, one shadow texel's width
    float depthRange = 0;                ///< m of depth the map spans along the sun's rays
    int tileX = 0, tileY = 0;            ///< its square in the atlas
};

/// How the atlas holds the cascades: two squares a row.
struct ShadowAtlasLayout {
    int cascades = 2;
    int tileSize = 1024; ///< px
    int columns() const { return cascades > 1 ? 2 : 1; }
    int rows() const { return (cascades + 1) / 2; }
    int width() const { return tileSize * columns(); }
    int height() const { return tileSize * rows(); }
};

/// How far toward the sun the maps reach beyond what the camera sees (m), so tall casters (a tower, a
/// helicopter overhead) still cast into the view.
constexpr float kShadowCasterReach = 250;

/// Where each cascade ends along the view (m): a blend of even and logarithmic steps, as most engines
/// split, from the near plane out to `distance`.
std::vector<float> cascadeSplits(float nearPlane, float distance, int count);

/// The cascades for a view and a sun shining along `sunDirection`, out to `distance` m.
std::vector<ShadowCascade> fitCascades(const ViewSetup& view, const engine::Vec3& sunDirection, float distance,
                                       const ShadowAtlasLayout& atlas);

} // namespace frontend
