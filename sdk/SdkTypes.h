#pragma once
namespace engine {
class TypeRegistry;
}

namespace sdk {
/// Registers the components the outside-service stand-ins bring (the consent and splash scene's script).
void registerSdkTypes(engine::TypeRegistry& types);
} // namespace sdk
