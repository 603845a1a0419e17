/*
 * Two small components tie scene objects to events: one runs its bound calls on each enable, the
 * other registers a click listener at creation that deactivates its own object.
 */
#include "game/gameplay/SceneCalls.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/Actions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace game {

void CallOnEnable::reflect(engine::TypeBuilder<CallOnEnable>& t) { t.field("calls", &CallOnEnable::calls); }

void CallOnEnable::onEnable() {
    const std::vector<engine::ActionBinding> bound = calls; // a call may change this component
    engine::runActions(bound, world().log(), describe());
}

void HideAfterClick::reflect(engine::TypeBuilder<HideAfterClick>&) {}

void HideAfterClick::onCreate() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) {
        world().log().debug(describe() + ": no Button on this object; nothing to hide after");
        return;
    }
    // The listener captures a Ref, not `this`, and tests it first, so a click that finds it empty
    // does nothing.
    engine::Ref<engine::GameObject> self(&gameObject());
    button->addListener([self] {
        if (self) self->setActive(false);
    });
}

} // namespace game
