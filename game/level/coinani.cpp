#include "game/level/coinani.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

void coinani::reflect(engine::TypeBuilder<coinani>& t) { t.field("coinTemplate", &coinani::coinTemplate); }

void coinani::onDisable() {
    // The coin itself went (picked up); a level or lab hiding the coins with their parent leaves no effect.
    if (gameObject().activeSelf()) return;
    if (!coinTemplate) {
        world().log().debug(describe() + ": coinTemplate is not set; no effect");
        return;
    }
    engine::GameObject& effect = world().instantiate(*coinTemplate, gameObject().position(), engine::Quat(1, 0, 0, 0));
    effect.setActive(true);
}

} // namespace game
