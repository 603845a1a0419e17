#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

/// A sound for an animation: an animation event on its own object calls soundplayu(), which plays `slide`
/// unless it is already playing.
class soundplay : public engine::Component {
public:
    engine::Ref<engine::AudioSource> slide;

    void soundplayu();

    static void reflect(engine::TypeBuilder<soundplay>& t);
};

} // namespace game
