/*
 * Seeds a flag in the settings store at start, then clears it and activates `adsobj` from a
 * routine that wakes a second later.
 */
#include "game/level/completecash.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"

namespace game {

namespace {
constexpr double kShowAfter = 1; ///< s of game time
}

void completecash::reflect(engine::TypeBuilder<completecash>& t) { t.field("adsobj", &completecash::adsobj); }

void completecash::onStart() {
    startRoutine(panelshow());
    engine::SettingsStore& store = world().store();
    // Only a missing key is seeded, so the 0 left by an earlier panel survives.
    if (!store.hasKey(Keys::True.name)) write(store, Keys::True, 1);
}

engine::Routine completecash::panelshow() {
    co_await engine::waitSeconds(kShowAfter);
    engine::SettingsStore& store = world().store();
    if (read(store, Keys::True) != 0) write(store, Keys::True, 0);
    refs::setActive(adsobj, true);
}

} // namespace game
