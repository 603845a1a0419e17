#pragma once
namespace engine {
class TypeRegistry;
}

namespace physics {
/// Registers the physics components (bodies, colliders).
void registerPhysicsTypes(engine::TypeRegistry& types);
} // namespace physics
