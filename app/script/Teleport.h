#pragma once
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace script {

/// Moves an object to a world pose; an object with a rigid body moves with it and comes to rest there.
void teleport(engine::GameObject& object, const engine::Vec3& position, const engine::Quat& rotation);

} // namespace script
