/*
 * One endless routine, started in onStart, swaps the red and blue objects and records the phase in
 * changeer. Each pass tests the flag, flips it and sets the two objects to opposite states.
 */
#include "game/setpieces/lightchager.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr double kPhaseSeconds = 0.5; ///< real time

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}
} // namespace

void lightchager::reflect(engine::TypeBuilder<lightchager>& t) {
    t.field("red", &lightchager::red);
    t.field("blue", &lightchager::blue);
    t.field("changeer", &lightchager::changeer);
}

void lightchager::onStart() { startRoutine(lighter()); }

engine::Routine lightchager::lighter() {
    // Until this first wait ends, the routine leaves both lights in the state they already had.
    co_await engine::waitRealtime(kPhaseSeconds);
    for (;;) {
        if (changeer) {
            changeer = false;
            setActive(blue, true);
            setActive(red, false);
        } else {
            changeer = true;
            setActive(blue, false);
            setActive(red, true);
        }
        co_await engine::waitRealtime(kPhaseSeconds);
    }
}

} // namespace game
