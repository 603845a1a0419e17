#pragma once
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Distance fog of the scene: surfaces fade linearly into `colour` from startDistance to endDistance from
/// the camera. The component's enabled flag switches it on and off; the front end uses the first enabled one.
class Fog : public Component {
public:
    Colour colour{0.7f, 0.78f, 0.85f, 1};
    float startDistance = 80; ///< m; nearer surfaces are clear
    float endDistance = 400;  ///< m; farther surfaces are all fog

    static void reflect(TypeBuilder<Fog>& t) {
        t.field("colour", &Fog::colour);
        t.field("startDistance", &Fog::startDistance).min(0);
        t.field("endDistance", &Fog::endDistance).min(0);
    }
};

} // namespace engine
