#pragma once
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// The scene's sky and its sun: the front end draws the gradient, the sun's disc, drifting clouds and a
/// hazy horizon with far hills, lights the scene with that sun and the sky's own light, and fades distant
/// surfaces into the horizon's colour (the distances come from the scene's Fog when it has one). A scene
/// with a Sky is lit by it alone: a Light in the same scene is not used. The component's enabled flag
/// switches it on and off; the front end uses the first enabled one.
class Sky : public Component {
public:
    float sunElevation = 45;                      ///< degrees above the horizon (below 0 the sun has set)
    float sunAzimuth = 30;                        ///< degrees from the world's +Z toward +X
    Colour sunColour{1, 0.95f, 0.85f, 1};         ///< the sunlight's colour (and the sun disc's)
    float sunIntensity = 1.2f;                    ///< multiplies sunColour; 0 is no sunlight
    Colour zenithColour{0.24f, 0.5f, 0.86f, 1};   ///< straight up
    Colour horizonColour{0.74f, 0.84f, 0.92f, 1}; ///< along the horizon, and the colour of distant haze
    Colour groundColour{0.42f, 0.42f, 0.36f, 1};  ///< light thrown back up from the ground onto undersides
    float ambient = 1;                            ///< strength of the sky's light on every surface, shaded or not
    float cloudCover = 0.4f;                      ///< 0 a clear sky to 1 overcast
    float cloudSpeed = 6;                         ///< m/s the clouds drift along +X
    float hills = 0.5f;                           ///< height of the far hills on the horizon: 0 none, 1 high
    bool castShadows = true;                      ///< the sun casts shadows

    /// The unit direction toward the sun.
    Vec3 toSun() const;

    static void reflect(TypeBuilder<Sky>& t);
};

} // namespace engine
