#pragma once
// Finding what a test drives in a loaded world: a missing object or component throws with its path, so the
// test stops at the line that names it instead of dereferencing null.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "engine/scene/GameObject.h"

namespace testsupport {

inline engine::GameObject& objectAt(const engine::World& world, std::string_view path) {
    engine::GameObject* o = world.findPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
}

template <class T>
T& componentAt(const engine::World& world, std::string_view path) {
    T* c = objectAt(world, path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component at " + std::string(path));
    return *c;
}

} // namespace testsupport
