#pragma once
// How much the renderer spends on a frame: `low` turns off or trims the costliest effects (fewer shadow
// cascades and filter taps, simpler clouds and waves, fewer particles, the 3D view drawn at fewer pixels and
// scaled up) for software renderers and weak GPUs.
#include <optional>
#include <string_view>

namespace frontend {

enum class RenderQuality { Low, High };

/// "low" or "high"; none for anything else.
std::optional<RenderQuality> renderQualityFromName(std::string_view name);
const char* renderQualityName(RenderQuality quality);
/// The quality to use when none was asked for: low on a software renderer (Mesa's llvmpipe and softpipe,
/// SwiftShader), high on real hardware. `glRenderer` is the driver's GL_RENDERER string.
RenderQuality defaultRenderQuality(std::string_view glRenderer);

/// What one quality level draws.
struct QualitySettings {
    int shadowCascades = 2;        ///< shadow maps, nearest first; each covers a farther stretch of the view
    int shadowMapSize = 768;       ///< px, each cascade's square
    float shadowDistance = 90;     ///< m from the camera where shadows have faded out
    int maxParticles = 2000;       ///< drawn at most per frame, nearest first
    bool detailedSky = false;      ///< a third cloud layer and a second range of hills
    bool detailedSurfaces = false; ///< wider shadow filter, finer surface detail and waves
    /// Most pixels the 3D view is drawn at; a bigger window gets it scaled up (0: every window pixel). 640×360
    /// is half a 1280×720 window per axis: a software renderer's cost is per pixel, and so holds at any size.
    int scenePixels = 640 * 360;
};

QualitySettings qualitySettings(RenderQuality quality);

} // namespace frontend
