#pragma once
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

/// What a trigger or collision callback learns about the other party. Filled by the physics layer.
struct Contact {
    Ref<Component> otherCollider; ///< the other collider component
    Ref<GameObject> otherObject;  ///< the object that collider sits on (tags are tested on this)
    Ref<Component> otherBody;     ///< the rigid body the other collider belongs to, if any
};

} // namespace engine
