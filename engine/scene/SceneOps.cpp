// Scene-level operations of the world: installing built objects, loading and unloading scenes, copies,
// and destruction.
#include <functional>
#include <unordered_map>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/detail/Guard.h"

namespace engine {

namespace {
// Visits a parent before its children. Indexing, with size() read again at each step, leaves no
// iterator to dangle if the callback appends children.
void forEachNode(GameObject& o, const std::function<void(GameObject&)>& f) {
    f(o);
    for (std::size_t i = 0; i < o.children().size(); ++i) forEachNode(*o.children()[i], f);
}
} // namespace

// The object is installed, and so activated, as a root first and only then moved under its parent.
// The reference stays valid through the move, which passes on the pointer and not the object.
GameObject& World::createObject(std::string name, GameObject* parent) {
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *one.back();
    install(std::move(one));
    if (parent) o.setParent(parent, false);
    return o;
}

// Takes ownership of built trees. Every object and component of all the roots is indexed before
// any is activated, so code that wakes can already find the whole set. Sequence numbers follow the
// walk: a root with two children gets n, n + 1 and n + 2.
void World::install(std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<GameObject*> added;
    for (auto& root : roots) {
        forEachNode(*root, [&](GameObject& o) {
            o.m_inWorld = true;
            o.m_sequence = m_nextSequence++;
            indexObject(o);
            for (auto& c : o.m_components) indexComponent(*c);
        });
        added.push_back(root.get());
        m_roots.push_back(std::move(root));
    }
    Lifecycle::activate(added);
}

// Only records the request. A second call before it is carried out replaces the first name.
void World::loadScene(std::string name) {
    m_pendingScene = std::move(name);
    m_loadPending = true;
}

// The new scene is built completely before the old one is touched, so a failed load leaves the
// current scene running.
bool World::loadSceneNow(const std::string& name, std::vector<Diagnostic>* diagnostics) {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Diagnostic> problems;
    // A build that reports a problem fails even if it claims success: nothing of a faulty scene runs.
    const bool ok = m_sceneSource && m_sceneSource->build(*this, name, roots, problems) && problems.empty();
    if (!m_sceneSource) problems.push_back({name, {}, {}, "no scene source is set up"});
    if (!ok) {
        // Ensures that a failed load gives at least one diagnostic, even when the source returned
        // false without a word.
        if (problems.empty()) problems.push_back({name, {}, {}, "scene could not be built"});
        for (auto& d : problems) log().error("Scene load failed: " + d.toString());
        m_loadErrors = problems;
        if (diagnostics) *diagnostics = std::move(problems);
        return false;
    }
    unloadScene();
    m_loadErrors.clear();
    m_sceneName = name;
    ++m_scenesLoaded;
    install(std::move(roots));
    return true;
}

void World::unloadScene() {
    // Unloading calls onDestroy only: the scene is going away as a whole, not being switched off.
    std::vector<std::unique_ptr<GameObject>> doomed;
    std::vector<std::unique_ptr<GameObject>> kept;
    for (auto& root : m_roots) (root->m_persistent ? kept : doomed).push_back(std::move(root));
    // The world's root list is cut down to the persistent objects before any onDestroy runs.
    m_roots = std::move(kept);
    // A separate pass over all doomed trees before the first onDestroy. With m_live cleared,
    // destroyComponentNow skips Lifecycle::disable, and no component of the old scene stays in the
    // tick lists while its neighbours are torn down.
    for (auto& root : doomed)
        forEachNode(*root, [&](GameObject& o) {
            o.m_activeInHierarchy = false;
            for (auto& c : o.m_components) {
                c->m_live = false;
                removeFromTicks(*c);
            }
        });
    for (auto& root : doomed)
        forEachNode(*root, [&](GameObject& o) {
            for (auto& c : o.m_components) destroyComponentNow(*c, false);
            o.m_inWorld = false;
        });
    // The components were destroyed with unindex false, so their index entries go here together,
    // and before doomed.clear() frees the objects.
    unindexLeftObjects();
    doomed.clear();
    for (int k = 0; k < 3; ++k) compact(static_cast<TickList>(k));
}

// Ends a component's life without freeing it; the caller releases the memory. A second call does
// nothing. onDestroy runs only for a component that was created, and references expire last, after
// onDestroy and the listeners.
void World::destroyComponentNow(Component& c, bool unindex) {
    if (c.m_destroyed) return;
    c.m_destroyed = true;
    if (c.m_live) Lifecycle::disable(c);
    if (c.m_created) c.guarded("onDestroy", [&] { c.onDestroy(); });
    for (auto& listener : m_destroyListeners) listener(c);
    m_scheduler.forget(c);
    removeFromTicks(c);
    if (unindex && c.gameObject().m_inWorld) unindexComponent(c);
    c.expireRefs();
}

void World::destroyNow(GameObject& object) {
    if (object.m_activeInHierarchy) Lifecycle::deactivate(object);
    // One by one out of the indexes for a few objects; in one pass over them for a big subtree.
    std::size_t nodes = 0;
    forEachNode(object, [&](GameObject&) { ++nodes; });
    const bool oneByOne = nodes <= kUnindexOneByOne;
    // Stays false for a tree that never entered the world, which has no index entries to sweep.
    bool anyLeft = false;
    forEachNode(object, [&](GameObject& o) {
        for (auto& c : o.m_components) destroyComponentNow(*c, oneByOne);
        o.expireRefs();
        if (o.m_inWorld && oneByOne) unindexObject(o);
        anyLeft = anyLeft || o.m_inWorld;
        o.m_inWorld = false;
    });
    if (anyLeft && !oneByOne) unindexLeftObjects();
    auto& siblings = object.m_parent ? object.m_parent->m_children : m_roots;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == &object) {
            // Moved out before the erase, so the sibling list is already closed up when the
            // subtree's destructors run at the end of this block.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            siblings.erase(it);
            break;
        }
}

void World::destroy(GameObject& object) {
    // The flag keeps an object from being queued twice.
    if (object.m_destroyPending) return;
    object.m_destroyPending = true;
    m_destroyQueue.emplace_back(&object);
}

void World::destroy(Component& component) { m_componentDestroyQueue.emplace_back(&component); }

void World::destroyImmediate(GameObject& object) { destroyNow(object); }

void World::flushDestroys() {
    // Each round takes the queues as they stand and works on its own lists, because onDestroy may
    // queue more; those wait for the next round. Components go before objects, and the null tests
    // skip targets that are already gone.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        auto components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) {
                destroyComponentNow(*c);
                auto& list = c->gameObject().m_components;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (it->get() == c) {
                        list.erase(it);
                        break;
                    }
            }
        auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
    for (int k = 0; k < 3; ++k) compact(static_cast<TickList>(k));
}

void World::dontDestroyOnLoad(GameObject& object) {
    // unloadScene looks at the flag on roots only, so an object left under a parent would be
    // destroyed with that parent's scene.
    if (object.m_parent) object.setParent(nullptr);
    forEachNode(object, [](GameObject& o) { o.m_persistent = true; });
}

// --- copies --------------------------------------------------------------------------------------------

namespace {
// From each original to its copy: cloneTree fills in the objects, instantiate the components, and
// remap reads both.
struct CopyMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

// Copies names, tags, transforms and the hierarchy only. Components, fields and active flags
// follow in instantiate, once every object has its copy.
std::unique_ptr<GameObject> cloneTree(World& world, const GameObject& src, CopyMap& map) {
    auto copy = std::make_unique<GameObject>(world, src.name());
    copy->setTag(src.tag());
    copy->setLocalPosition(src.localPosition());
    copy->setLocalRotation(src.localRotation());
    copy->setLocalScale(src.localScale());
    map.objects[&src] = copy.get();
    for (auto& child : src.children()) { copy->adoptChild(cloneTree(world, *child, map)); }
    return copy;
}

// References to something inside the copied tree turn to its copy; those to anything outside, and
// null ones, are kept. A list is remapped element by element, so it may mix both kinds.
Value remap(const Value& v, const CopyMap& map) {
    if (v.is<Ref<GameObject>>()) {
        auto it = map.objects.find(v.as<Ref<GameObject>>().get());
        return it == map.objects.end() ? v : Value(Ref<GameObject>(it->second));
    }
    if (v.is<Ref<Component>>()) {
        auto it = map.components.find(v.as<Ref<Component>>().get());
        return it == map.components.end() ? v : Value(Ref<Component>(it->second));
    }
    if (v.is<ActionBinding>()) { // a button's click bound to a component inside the template calls the copy's
        ActionBinding binding = v.as<ActionBinding>();
        auto it = map.components.find(binding.target.get());
        if (it != map.components.end()) binding.target = it->second;
        return Value(std::move(binding));
    }
    if (v.is<ValueList>()) {
        ValueList out;
        for (auto& e : v.as<ValueList>()) out.push_back(remap(e, map));
        return Value(std::move(out));
    }
    return v;
}
} // namespace

// Copies a tree in stages: objects, components, field values, active flags, then placement and
// installation. The order matters, as remap can only redirect references to copies that are
// already in the map.
GameObject& World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    CopyMap map;
    std::unique_ptr<GameObject> root = cloneTree(*this, original, map);
    // Components first, then fields, so references between components inside the copy can be remapped.
    std::vector<std::pair<const Component*, Component*>> pairs;
    for (auto& [src, dst] : map.objects)
        for (auto& c : src->components()) {
            auto made = c->type().create();
            made->m_enabled = c->enabled();
            Component& added = dst->attach(std::move(made), c->type());
            map.components[c.get()] = &added;
            pairs.emplace_back(c.get(), &added);
        }
    for (auto& [src, dst] : pairs)
        for (auto& f : src->type().fields) f.set(*dst, remap(f.get(*src), map));
    // Active flags last: nothing in the copy wakes before its fields are in place.
    for (auto& [src, dst] : map.objects) dst->m_activeSelf = src->activeSelf();
    GameObject& placed = *root;
    // Replaces the root's copied position and rotation; its scale stays that of the original.
    placed.setPositionAndRotation(position, rotation);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(root));
    if (parent) {
        placed.m_activeSelf = false; // hold the lifecycle until it sits under its parent
        // Read from the original, because the copy's own flag has just been cleared.
        const bool active = original.activeSelf();
        install(std::move(one));
        placed.setParent(parent, true);
        placed.setActive(active);
    } else {
        install(std::move(one));
    }
    return placed;
}

} // namespace engine
