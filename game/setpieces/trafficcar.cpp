#include "game/setpieces/trafficcar.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr double kBlinkSeconds = 0.3;
constexpr double kAlarmSeconds = 5;
constexpr double kLockSeconds = 1.5;

/// The object a collision came from: the body's object when the other collider belongs to one (a car's
/// colliders may sit on its child objects), else the collider's own.
const engine::GameObject* hitObject(const engine::Contact& c) {
    if (c.otherBody) return &c.otherBody->gameObject();
    return c.otherObject.get();
}
} // namespace

void trafficcar::reflect(engine::TypeBuilder<trafficcar>& t) {
    t.field("alaram", &trafficcar::alaram);
    t.field("locksound", &trafficcar::locksound);
    t.field("lights", &trafficcar::lights);
    t.op("lightcall", &trafficcar::lightcall);
    t.op("cancelivke", &trafficcar::cancelivke);
    t.op("cancelivke1", &trafficcar::cancelivke1);
}

void trafficcar::onCollisionEnter(const engine::Contact& c) {
    const engine::GameObject* other = hitObject(c);
    if (!other || !other->compareTag("Player")) return;
    invokeRepeating("lightcall", kBlinkSeconds, kBlinkSeconds, [this] { lightcall(); });
    invoke("cancelivke", kAlarmSeconds, [this] { cancelivke(); });
}

void trafficcar::lightcall() {
    if (lights) lights->setActive(!lights->activeInHierarchy());
    if (alaram && !alaram->isPlaying()) alaram->play();
}

void trafficcar::cancelivke() {
    if (lights) lights->setActive(false);
    cancelInvoke("lightcall");
    invoke("cancelivke1", kLockSeconds, [this] { cancelivke1(); });
}

void trafficcar::cancelivke1() {
    if (lights) lights->setActive(false);
    if (locksound) locksound->play();
    if (alaram) alaram->stop();
}

} // namespace game
