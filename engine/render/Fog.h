#pragma once
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// Distance fog of the scene: surfaces fade linearly into `colour` from startDistance to endDistance from
/// the camera. The component's enabled flag switches it on and off; the front end uses the first enabled one.
class Fog : public Component {
public:
    Colour colour{0.7f, 0.78f, 0.85f, 1};
    float startDistance = 80; ///< m; nearer surfaces are clear
    float endDistance = 400;  ///< m; farther surfaces are all fog

    static void reflect(TypeBuilder<Fog>& t);
};

} // namespace engine
