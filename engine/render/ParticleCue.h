#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleEmitter;

/// Plays particle emitters each time another object comes into view (becomes active in the hierarchy,
/// having not been): the confetti that greets a completion panel. Checked once a frame.
class ParticleCue : public Component {
public:
    Ref<GameObject> watch;                      ///< the object whose showing sets the emitters off
    std::vector<Ref<ParticleEmitter>> emitters; ///< played, in order; missing ones are skipped

    static void reflect(TypeBuilder<ParticleCue>& t);

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    bool m_shown = false; ///< `watch` was in view at the last check
};

} // namespace engine
