#pragma once
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// How a water surface is drawn, from the cheapest to the richest.
enum class WaterRenderMode { Simple, Reflective, Refractive };

/// The water-surface renderer of a water object (beside the MeshRenderer of shape "water" that it
/// dresses): while enabled, its mode says how the surface is drawn. A model only, like MotionBlur: the
/// renderer may read it, and a headless run ignores it. Scripts turn it down to Simple, or off, while the
/// camera is busy elsewhere (the helicopter drop).
class WaterSurface : public Component {
public:
    /// "Simple", "Reflective" or "Refractive".
    std::string renderMode = "Reflective";

    /// The mode; an unknown name (which validate() reports) reads as Simple.
    WaterRenderMode mode() const;
    void setMode(WaterRenderMode mode);

    std::vector<FieldProblem> validate() const;
    static void reflect(TypeBuilder<WaterSurface>& t);
};

} // namespace engine
