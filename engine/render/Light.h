#pragma once
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// The sun: a directional light shining along its object's forward axis (+Z). The component's enabled flag
/// switches it on and off; the front end uses the first enabled one in scene order.
class Light : public Component {
public:
    Colour colour{1, 0.96f, 0.88f, 1};
    float intensity = 1;                  ///< multiplies colour; 0 is dark
    Colour ambient{0.35f, 0.4f, 0.5f, 1}; ///< light that reaches every surface, shadowed or not
    bool castShadows = true;

    static void reflect(TypeBuilder<Light>& t);
};

} // namespace engine
