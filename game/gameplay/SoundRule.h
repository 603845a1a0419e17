#pragma once
#include "engine/store/SettingsStore.h"
#include "game/core/Prefs.h"

namespace game {

/// The global audio volume of the gameplay scene: 1 only when the stored sound switch is exactly 1.0, else 0
/// (the menu's switches count any value but 0.0 as on; the drive is stricter). The revive offer restores
/// the same value, so a muted game stays muted.
inline float gameplayVolume(const engine::SettingsStore& store) {
    return read(store, Keys::sound) == 1.0f ? 1.0f : 0.0f;
}

} // namespace game
