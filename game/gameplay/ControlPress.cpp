#include "game/gameplay/ControlPress.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace game {

void ControlPress::reflect(engine::TypeBuilder<ControlPress>& t) {
    t.inherit<ControlPush>();
    t.field("button", &ControlPress::button);
}

void ControlPress::pushedPast() {
    engine::Button* target = button ? button.get() : gameObject().getComponent<engine::Button>();
    if (target) target->click(); // ignored, as a finger would be, unless it can be pressed
}

} // namespace game
