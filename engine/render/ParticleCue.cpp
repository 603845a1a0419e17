/*
 * Plays the emitters when the watched object goes from hidden to shown, found by comparing each
 * update with the last.
 */
#include "engine/render/ParticleCue.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleCue::reflect(TypeBuilder<ParticleCue>& t) {
    t.field("watch", &ParticleCue::watch);
    t.field("emitters", &ParticleCue::emitters);
}

// Starting from the current state keeps an object already in view from setting the emitters off.
void ParticleCue::onEnable() { m_shown = watch && watch->activeInHierarchy(); }

void ParticleCue::onUpdate() {
    const bool shown = watch && watch->activeInHierarchy();
    if (shown && !m_shown)
        for (Ref<ParticleEmitter>& e : emitters)
            if (e) e->play();
    m_shown = shown;
}

} // namespace engine
