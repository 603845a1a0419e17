/*
 * Handles a component's enabled switch and passes its other requests on: delayed calls and
 * routines go to the world's scheduler, contacts go through a guard to the callbacks. The enabled
 * flag is only a wish; m_live tells whether the component is really running, and Lifecycle makes
 * the change between the two. The world is reached through m_object, so scheduling needs a
 * component that already sits on an object.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/detail/Guard.h"

namespace engine {

World& Component::world() const { return m_object->world(); }

std::string Component::describe() const {
    return (m_type ? m_type->name : std::string("Component")) + " on " + m_object->path();
}

bool Component::isActiveAndEnabled() const { return m_live; }

// The defaults: a component that does not override a tick callback leaves that tick list after the first call.
void Component::onUpdate() { stopTicking(kUpdate); }
void Component::onFixedUpdate() { stopTicking(kFixed); }
void Component::onLateUpdate() { stopTicking(kLate); }

void Component::stopTicking(unsigned tick) {
    m_ticks &= ~tick;
    // The bits 1, 2 and 4 become list numbers 0, 1 and 2, the order m_slot uses. Without an object
    // only the bit is cleared.
    if (m_object) m_object->world().stopTicking(*this, tick == kUpdate ? 0 : tick == kFixed ? 1 : 2);
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled || m_destroyed) return;
    m_enabled = enabled;
    // On an inactive object only the flag changes and no callback runs now.
    if (!m_object->activeInHierarchy()) return;
    if (enabled && !m_live) Lifecycle::enable(*this);
    else if (!enabled && m_live) Lifecycle::disable(*this);
}

void Component::invoke(std::string op, double delaySeconds, std::function<void()> fn) {
    world().scheduler().invoke(*this, std::move(op), delaySeconds, std::move(fn));
}
void Component::invokeRepeating(std::string op, double firstDelaySeconds, double intervalSeconds,
                                std::function<void()> fn) {
    world().scheduler().invokeRepeating(*this, std::move(op), firstDelaySeconds, intervalSeconds, std::move(fn));
}
void Component::cancelInvoke(std::string_view op) { world().scheduler().cancel(*this, op); }
bool Component::isInvoking(std::string_view op) const { return world().scheduler().isPending(*this, op); }
RoutineId Component::startRoutine(Routine routine) { return world().scheduler().start(*this, std::move(routine)); }
// Goes by the id alone: unlike the other calls, this one does not tell the scheduler which
// component asked.
void Component::stopRoutine(RoutineId id) { world().scheduler().stop(id); }
void Component::stopAllRoutines() { world().scheduler().stopAll(*this); }

void Component::sendTriggerEnter(const Contact& c) {
    // m_live is tested at delivery, so a component switched off by an earlier callback in the same
    // step gets no further contacts.
    if (m_live) guarded("onTriggerEnter", [&] { onTriggerEnter(c); });
}
void Component::sendTriggerStay(const Contact& c) {
    if (m_live) guarded("onTriggerStay", [&] { onTriggerStay(c); });
}
void Component::sendTriggerExit(const Contact& c) {
    if (m_live) guarded("onTriggerExit", [&] { onTriggerExit(c); });
}
void Component::sendCollisionEnter(const Contact& c) {
    if (m_live) guarded("onCollisionEnter", [&] { onCollisionEnter(c); });
}

} // namespace engine
