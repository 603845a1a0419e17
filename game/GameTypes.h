#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
/// Registers every game script, one line each.
void registerGameTypes(engine::TypeRegistry& types);
} // namespace game
