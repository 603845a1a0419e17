/*
 * Plays a list of emitters when something with the right tag enters the object's trigger, at most
 * once per cooldown.
 */
#include "engine/render/ParticleTrigger.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

void ParticleTrigger::reflect(TypeBuilder<ParticleTrigger>& t) {
    t.field("emitters", &ParticleTrigger::emitters);
    t.field("tag", &ParticleTrigger::tag);
    t.field("atBody", &ParticleTrigger::atBody);
    t.field("cooldown", &ParticleTrigger::cooldown).range(0, 3600);
}

void ParticleTrigger::onTriggerEnter(const Contact& c) {
    // A contact without a body falls back to the object touched.
    GameObject* body = c.otherBody ? &c.otherBody->gameObject() : c.otherObject.get();
    if (!body) return;
    // The tag may sit on the body or on the object touched; an empty one accepts both.
    const bool tagged = tag.empty() || body->compareTag(tag) || (c.otherObject && c.otherObject->compareTag(tag));
    const double now = world().time().time();
    if (!tagged || now - m_lastPlayed < cooldown) return;
    // Set after the checks, so a refused entry does not restart the cooldown.
    m_lastPlayed = now;
    for (const Ref<ParticleEmitter>& e : emitters) {
        if (!e) continue;
        // Moved before play, so the burst starts at the body.
        if (atBody) e->placeAt(body->position());
        e->play();
    }
}

} // namespace engine
