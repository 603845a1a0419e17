/*
 * Turns a control's continuous reading into single presses: each update compares it with the state
 * kept from the last one and calls pushedPast() only when unpushed becomes pushed.
 */
#include "game/gameplay/ControlPush.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void ControlPush::reflect(engine::TypeBuilder<ControlPush>& t) {
    t.field("control", &ControlPush::control);
    t.field("threshold", &ControlPush::threshold);
}

bool ControlPush::pushed() const {
    const float value = world().controls().get(control);
    // With threshold -0.5 a reading of -0.7 is pushed and -0.3 is not.
    return threshold < 0 ? value <= threshold : value >= threshold;
}

void ControlPush::onEnable() { m_held = pushed(); }

void ControlPush::onUpdate() {
    const bool now = pushed();
    if (now && !m_held) pushedPast();
    m_held = now;
}

} // namespace game
