/*
 * Turns quality levels into names and back, picks a level from the driver's renderer string, and
 * supplies the settings that Renderer::setQuality applies.
 */
#include "frontend/render/RenderQuality.h"

#include <array>

namespace frontend {

std::optional<RenderQuality> renderQualityFromName(std::string_view name) {
    if (name == "low") return RenderQuality::Low;
    if (name == "high") return RenderQuality::High;
    return std::nullopt;
}

const char* renderQualityName(RenderQuality quality) { return quality == RenderQuality::Low ? "low" : "high"; }

RenderQuality defaultRenderQuality(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 3> software{"llvmpipe", "softpipe", "SwiftShader"};
    // Matches anywhere in the string and by exact case: "llvmpipe (256 bits)" gives Low, an empty
    // string High.
    for (std::string_view name : software)
        if (glRenderer.find(name) != std::string_view::npos) return RenderQuality::Low;
    return RenderQuality::High;
}

QualitySettings qualitySettings(RenderQuality quality) {
    if (quality == RenderQuality::Low) return QualitySettings{};
    // Low is the header's defaults unchanged, so a field left out here would give High the Low
    // value.
    return QualitySettings{.shadowCascades = 3,
                           .shadowMapSize = 1024,
                           .shadowDistance = 140,
                           .maxParticles = 8000,
                           .detailedSky = true,
                           .detailedSurfaces = true,
                           .scenePixels = 0};
}

} // namespace frontend
