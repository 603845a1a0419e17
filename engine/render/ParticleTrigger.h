#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleEmitter;

/// Plays particle emitters when a body enters its object's trigger volume (a collider with isTrigger):
/// confetti through a finish gate, a splash where a car meets the water.
class ParticleTrigger : public Component {
public:
    std::vector<Ref<ParticleEmitter>> emitters; ///< played, in order; missing ones are skipped
    std::string tag;     ///< only a body whose object (or whose collider's object) has this tag; empty: any
    bool atBody = false; ///< first move each emitter to where the body is (the splash where it came in)
    float cooldown = 1;  ///< s of game time after playing before it plays again

    static void reflect(TypeBuilder<ParticleTrigger>& t);

protected:
    void onTriggerEnter(const Contact& c) override;

private:
    double m_lastPlayed = -1e9;
};

} // namespace engine
