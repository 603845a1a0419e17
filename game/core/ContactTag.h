#pragma once
#include <string_view>

#include "engine/scene/Contact.h"
#include "engine/scene/GameObject.h"

namespace game {

/// True when the other side of a trigger contact is a collider whose object carries tag ("Player" for the
/// player car, "front" for its front sensor).
inline bool colliderTagged(const engine::Contact& c, std::string_view tag) {
    return c.otherObject && c.otherObject->compareTag(tag);
}

} // namespace game
