#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

/// A parked traffic car that the player can crash into: a hit from the player car blinks its lights and
/// sounds its alarm for 5 s, then after another 1.5 s it locks with a beep. Only a body whose object is
/// tagged "Player" sets it off. Each hit within the 5 s adds a blinking series of its own; the first hit's
/// end cancels them all.
class trafficcar : public engine::Component {
public:
    engine::Ref<engine::AudioSource> alaram;    ///< the alarm
    engine::Ref<engine::AudioSource> locksound; ///< the lock beep
    engine::Ref<engine::GameObject> lights;     ///< the flashing lights

    void lightcall();
    void cancelivke();
    void cancelivke1();

    static void reflect(engine::TypeBuilder<trafficcar>& t);

protected:
    void onCollisionEnter(const engine::Contact& c) override;
};

} // namespace game
