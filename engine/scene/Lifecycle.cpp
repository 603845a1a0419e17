/*
 * Moves subtrees of objects in and out of the active hierarchy and runs the component callbacks
 * that go with it. refresh compares what an object should be with what it is and calls activate or
 * deactivate. Both collect the affected nodes first, flip all their flags, and only then call
 * components, so callbacks see a hierarchy whose flags are already settled.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/scene/detail/Guard.h"

namespace engine {

namespace {
// Lists parents before children. A node switched off by its own flag, or already active, ends the
// walk there and its subtree is left alone.
void collectNewlyActive(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeSelf() || o.activeInHierarchy()) return;
    out.push_back(&o);
    for (auto& child : o.children()) collectNewlyActive(*child, out);
}
void collectActive(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (auto& child : o.children()) collectActive(*child, out);
}
bool parentActive(const GameObject& o) { return !o.parent() || o.parent()->activeInHierarchy(); }
} // namespace

void Lifecycle::activate(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> nodes;
    for (GameObject* root : roots)
        if (root->m_inWorld && parentActive(*root)) collectNewlyActive(*root, nodes);
    for (GameObject* o : nodes) o->m_activeInHierarchy = true;
    // Creation callbacks may add components; walk by index and re-check each object.
    for (GameObject* o : nodes) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.m_created || c.m_destroyed) continue;
            // Set before the call, so an activation started from inside onCreate does not create
            // this component again.
            c.m_created = true;
            c.guarded("onCreate", [&] { c.onCreate(); });
        }
    }
    for (GameObject* o : nodes) {
        if (!o->m_activeInHierarchy) continue;
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            // Flags are read afresh for each component, since an earlier callback may have
            // disabled it or deactivated its object.
            if (c.m_enabled && !c.m_live && !c.m_destroyed && o->m_activeInHierarchy) enable(c);
        }
    }
}

void Lifecycle::deactivate(GameObject& object) {
    std::vector<GameObject*> nodes;
    collectActive(object, nodes);
    for (GameObject* o : nodes) o->m_activeInHierarchy = false;
    for (GameObject* o : nodes) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.m_live) disable(c);
            // Outside the live check, so routines of components that are not live stop too.
            o->world().scheduler().stopAll(c);
        }
    }
}

void Lifecycle::enable(Component& c) {
    c.m_live = true;
    c.guarded("onEnable", [&] { c.onEnable(); });
    if (!c.m_live) return; // it disabled itself
    World& w = c.world();
    w.addToTicks(c);
    // m_pendingStart keeps a component that is disabled and enabled again before its start from
    // being queued twice.
    if (!c.m_started && !c.m_pendingStart) {
        c.m_pendingStart = true;
        w.m_pendingStarts.emplace_back(&c);
    }
}

void Lifecycle::disable(Component& c) {
    c.m_live = false;
    c.world().removeFromTicks(c);
    c.guarded("onDisable", [&] { c.onDisable(); });
}

void Lifecycle::refresh(GameObject& object) {
    const bool shouldBe = object.m_inWorld && object.activeSelf() && parentActive(object);
    if (shouldBe && !object.activeInHierarchy()) activate({&object});
    else if (!shouldBe && object.activeInHierarchy()) deactivate(object);
}

} // namespace engine
