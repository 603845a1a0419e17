#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// A view of the scene from its object, looking along the object's forward axis (+Z) with its up (+Y).
/// The component's enabled flag switches it on and off; every enabled camera on an active object draws,
/// lowest depth first, so the highest depth ends up on top.
class Camera : public Component {
public:
    float fieldOfView = 60;                    ///< vertical, degrees
    float nearClip = 0.3f;                     ///< m
    float farClip = 1000;                      ///< m
    float depth = 0;                           ///< draw order among enabled cameras: higher draws later, on top
    Colour clearColour{0.45f, 0.65f, 0.9f, 1}; ///< what the view shows where nothing is drawn

    static void reflect(TypeBuilder<Camera>& t);
};

/// The cameras that draw this frame (active and enabled), in draw order: ascending depth, scene order
/// among equal depths.
std::vector<Camera*> camerasInDrawOrder(const World& world);

} // namespace engine
