#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// Marks the object whose position and facing the front end hears from (the camera, as a rule). With
/// several, the first active and enabled one in scene order hears.
class AudioListener : public Component {
public:
    static void reflect(TypeBuilder<AudioListener>&);
};

} // namespace engine
