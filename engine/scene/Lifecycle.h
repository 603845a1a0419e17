#pragma once
#include <vector>

namespace engine {

class Component;
class GameObject;

/// Internal: the activation rules of objects and components, in one place.
class Lifecycle {
public:
    /// Marks roots' subtrees active where their flags allow, then runs every onCreate, then every onEnable.
    static void activate(const std::vector<GameObject*>& roots);
    /// The subtree under object leaves the active hierarchy: onDisable for live components, routines stop.
    static void deactivate(GameObject& object);
    static void enable(Component& c);
    static void disable(Component& c);
    /// Recomputes activeInHierarchy below object after a change of its own flag or of its parent.
    static void refresh(GameObject& object);
};

} // namespace engine
