/*
 * Polls a control each update and copies its on/off state to the target's active flag, touching
 * the target only when the two differ.
 */
#include "game/gameplay/ControlSwitch.h"

#include <utility>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void ControlSwitch::reflect(engine::TypeBuilder<ControlSwitch>& t) {
    t.field("control", &ControlSwitch::control);
    t.field("target", &ControlSwitch::target);
}

void ControlSwitch::onUpdate() {
    if (!target) {
        // exchange sets the flag while reading it, so later updates return silently.
        if (!std::exchange(m_warned, true)) world().log().debug(describe() + ": no target to show; nothing to switch");
        return;
    }
    const bool on = world().controls().get(control) >= 0.5f;
    if (target->activeSelf() != on) target->setActive(on);
}

} // namespace game
