#pragma once

namespace engine {

class TypeRegistry;

/// Registers every component type of the engine layer (UI model, audio, animation, cameras).
void registerEngineTypes(TypeRegistry& types);

} // namespace engine
