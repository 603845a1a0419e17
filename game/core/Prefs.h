#pragma once
#include "engine/store/SettingsStore.h"
#include "game/core/Keys.h"

// Typed reads and writes of the saved progress. The game caches nothing: read when a value is needed,
// write the result back at once.
namespace game {

inline int read(const engine::SettingsStore& store, IntKey key) { return store.getInt(key.name); }
inline float read(const engine::SettingsStore& store, FloatKey key) { return store.getFloat(key.name); }
inline void write(engine::SettingsStore& store, IntKey key, int value) { store.setInt(key.name, value); }
inline void write(engine::SettingsStore& store, FloatKey key, float value) { store.setFloat(key.name, value); }

/// a + b, held at the int limits: a balance edited by hand to near INT_MAX must not wrap negative.
int addSaturating(int a, int b);

} // namespace game
