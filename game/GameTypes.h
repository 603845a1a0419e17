#pragma once
namespace engine {
class Controls;
class TypeRegistry;
} // namespace engine

namespace game {
/// Registers every game script, one line each.
void registerGameTypes(engine::TypeRegistry& types);
/// Declares the named controls the game's scripts read, one line each.
void declareGameControls(engine::Controls& controls);
} // namespace game
