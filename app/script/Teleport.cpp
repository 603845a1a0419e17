#include "app/script/Teleport.h"

#include "engine/scene/GameObject.h"
#include "physics/Rigidbody.h"

namespace script {

void teleport(engine::GameObject& object, const engine::Vec3& position, const engine::Quat& rotation) {
    // The body's own teleport moves the object too, and leaves it at rest rather than flung by the jump.
    if (auto* body = object.getComponent<physics::Rigidbody>()) return body->teleport(position, rotation);
    object.setPositionAndRotation(position, rotation);
}

} // namespace script
