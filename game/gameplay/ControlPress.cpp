#include "game/gameplay/ControlPress.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace game {

void ControlPress::reflect(engine::TypeBuilder<ControlPress>& t) {
    t.field("control", &ControlPress::control);
    t.field("threshold", &ControlPress::threshold);
    t.field("button", &ControlPress::button);
}

bool ControlPress::pushed() const {
    const float value = world().controls().get(control);
    return threshold < 0 ? value <= threshold : value >= threshold;
}

void ControlPress::onEnable() { m_held = pushed(); }

void ControlPress::onUpdate() {
    const bool now = pushed();
    if (now && !m_held) {
        engine::Button* target = button ? button.get() : gameObject().getComponent<engine::Button>();
        if (target) target->click(); // ignored, as a finger would be, unless it can be pressed
    }
    m_held = now;
}

} // namespace game
