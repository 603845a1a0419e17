/*
 * Keeps the water's mode as text and maps it to the enum through one table of names. The table's
 * order must match the enum's, since the index is cast both ways; validation accepts exactly those
 * names, case included.
 */
#include "engine/render/WaterSurface.h"

#include <array>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
constexpr std::array<const char*, 3> kModeNames{"Simple", "Reflective", "Refractive"};
}

void WaterSurface::reflect(TypeBuilder<WaterSurface>& t) {
    t.field("renderMode", &WaterSurface::renderMode);
    t.validate(&WaterSurface::validate);
}

WaterRenderMode WaterSurface::mode() const {
    for (std::size_t i = 0; i < kModeNames.size(); ++i)
        if (renderMode == kModeNames[i]) return static_cast<WaterRenderMode>(i);
    return WaterRenderMode::Simple;
}

void WaterSurface::setMode(WaterRenderMode mode) { renderMode = kModeNames[static_cast<std::size_t>(mode)]; }

std::vector<FieldProblem> WaterSurface::validate() const {
    for (const char* name : kModeNames)
        if (renderMode == name) return {};
    // The names in this message are written out by hand, so a new mode must be added here as well
    // as to the table.
    return {{"renderMode", "unknown mode '" + renderMode + "' (Simple, Reflective, Refractive)"}};
}

} // namespace engine
