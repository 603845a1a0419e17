/*
 * Drives the game one frame at a time and keeps the lists behind the finds. frame() sets the
 * clock, then passes control through starts, ticks, scheduled work, destroys and a scene load. The
 * tick lists hold plain pointers and each component remembers its slot, so leaving a list only
 * blanks an entry until the pass is over. Two indexes, by tag and by type, stay sorted in scene
 * order, so a find returns the first match without walking the scene.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/detail/Guard.h"

namespace engine {

// m_time is declared before m_scheduler in the class, so it already exists when the scheduler
// receives it.
World::World(TypeRegistry& types, Services services)
    : m_types(types), m_services(services), m_scheduler(services.log, m_time) {}

// The first unload leaves the persistent roots standing. Clearing their flag lets the second take
// them too, while the log, scheduler and indexes still exist.
World::~World() {
    unloadScene();
    for (auto& root : m_roots) root->m_persistent = false;
    unloadScene();
}

void World::frame(double realSeconds) {
    // NaN or a negative frame counts as no time: a bad clock reading must not poison game time.
    const double real = realSeconds > 0 ? std::min(realSeconds, Time::kMaxFrame) : 0.0;
    // At a time scale of 0.5, a 0.02 s frame gives an unscaled delta of 0.02 and a delta of 0.01.
    m_time.m_unscaledDelta = static_cast<float>(real);
    m_time.m_delta = static_cast<float>(real * m_time.m_timeScale);
    m_time.m_time += real * m_time.m_timeScale;
    m_time.m_unscaledTime += real;
    ++m_time.m_frameCount;

    // Starts come before every tick, because tickAll passes over components that have not started.
    runPendingStarts();
    fixedSteps();
    tick(kUpdateList);
    m_scheduler.runDue();
    tick(kLateList);
    flushDestroys();
    if (m_loadPending) {
        // Cleared before the load, so that a request made while the scene loads is not wiped
        // afterwards.
        m_loadPending = false;
        loadSceneNow(m_pendingScene);
    }
}

// Turns uneven frames into equal steps and carries the remainder over. With a step of 0.02, say, a
// delta of 0.05 runs two steps and leaves 0.01 for the next frame.
void World::fixedSteps() {
    m_time.m_accumulator += m_time.m_delta;
    const double step = Time::kFixedStep;
    int steps = 0;
    // The small allowance absorbs rounding: 0.02 stored as a float falls about 4.5e-10 short of
    // 0.02 and would otherwise miss its step.
    while (m_time.m_accumulator + 1e-9 >= step && steps < Time::kMaxStepsPerFrame) {
        m_time.m_inFixedStep = true;
        tick(kFixedList);
        for (StepSystem* s : m_stepSystems) s->step(step);
        m_time.m_inFixedStep = false;
        m_time.m_accumulator -= step;
        ++steps;
    }
    // Past the cap the rest is dropped rather than carried: a slow machine slows the game, it never spirals.
    if (m_time.m_accumulator >= step) m_time.m_accumulator = std::fmod(m_time.m_accumulator, step);
    // A step granted by that allowance can leave a tiny negative remainder.
    if (m_time.m_accumulator < 0) m_time.m_accumulator = 0;
}

void World::runPendingStarts() {
    if (m_pendingStarts.empty()) return;
    // Taken out of the member first, so a component queued by an onStart waits for the next frame
    // and does not disturb this loop.
    auto pending = std::move(m_pendingStarts);
    m_pendingStarts.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c) continue;
        c->m_pendingStart = false;
        if (!c->m_live || c->m_started) continue; // disabled before its first frame: starts when enabled again
        // Set before the callback, so an onStart that fails is not run a second time.
        c->m_started = true;
        c->guarded("onStart", [&] { c->onStart(); });
    }
}

void World::tick(TickList which) {
    switch (which) {
    case kUpdateList: return tickAll(which, "onUpdate", [](Component& c) { c.onUpdate(); });
    case kFixedList: return tickAll(which, "onFixedUpdate", [](Component& c) { c.onFixedUpdate(); });
    case kLateList: return tickAll(which, "onLateUpdate", [](Component& c) { c.onLateUpdate(); });
    }
}

template <class Callback>
void World::tickAll(TickList which, const char* name, Callback callback) {
    // Callbacks may add components and make the vector reallocate, so the loop goes by index and
    // keeps no iterator.
    auto& list = m_ticks[which];
    const std::size_t n = list.size(); // components added during the pass wait for the next one
    // One try block around the pass rather than one per callback keeps the loop tight; a callback that throws
    // is logged as every guarded callback is, and the pass goes on with the next component.
    std::size_t i = 0;
    // Lives outside the try block so the handler can name the component that threw. Only a
    // callback on a non-null entry gets that far.
    Component* current = nullptr;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                current = list[i];
                if (current && current->m_started) callback(*current);
            }
        } catch (const std::exception& e) {
            current->world().log().error(std::string(name) + " of " + current->describe() + " failed: " + e.what());
            // Steps past the component that threw; without this the pass would call it again
            // forever.
            ++i;
        }
    }
    compact(which);
}

// A slot of -1 means the component is not in that list, so a second call does nothing.
void World::stopTicking(Component& c, int which) {
    const int slot = c.m_slot[which];
    if (slot < 0) return;
    m_ticks[which][static_cast<std::size_t>(slot)] = nullptr;
    c.m_slot[which] = -1;
    m_ticksDirty[which] = true;
}

// Closes the gaps and keeps the order: in [A, empty, C], C moves from slot 2 to slot 1 and the
// list shrinks to two.
void World::compact(TickList which) {
    if (!m_ticksDirty[which]) return;
    auto& list = m_ticks[which];
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->m_slot[which] = static_cast<int>(out);
        list[out++] = list[i];
    }
    list.resize(out);
    m_ticksDirty[which] = false;
}

void World::addToTicks(Component& c) {
    // Must stand in the same order as the TickList values, since k picks both the bit and the
    // list.
    const unsigned bits[3] = {Component::kUpdate, Component::kFixed, Component::kLate};
    for (int k = 0; k < 3; ++k) {
        // A component that already has a slot is skipped, so none is listed twice.
        if (!(c.m_ticks & bits[k]) || c.m_slot[k] >= 0) continue;
        c.m_slot[k] = static_cast<int>(m_ticks[k].size());
        m_ticks[k].push_back(&c);
    }
}

void World::removeFromTicks(Component& c) {
    for (int k = 0; k < 3; ++k) stopTicking(c, k);
}

void World::removeStepSystem(StepSystem* system) {
    m_stepSystems.erase(std::remove(m_stepSystems.begin(), m_stepSystems.end(), system), m_stepSystems.end());
}

int World::onComponentDestroyed(std::function<void(Component&)> listener) {
    m_destroyListeners.push_back(std::move(listener));
    // The handle is the listener's position in the list.
    return static_cast<int>(m_destroyListeners.size()) - 1;
}

// --- indexes and finds ---------------------------------------------------------------------------------

namespace {
template <class T, class Key>
void insertSorted(std::vector<T*>& v, T* item, Key key) {
    // Equal keys go after those already there, and an object with the highest sequence lands at
    // the end without moving others.
    auto it = std::upper_bound(v.begin(), v.end(), item, [&](T* a, T* b) { return key(a) < key(b); });
    v.insert(it, item);
}
/// Found by its key in the sorted list (a search, not a walk), else by a walk.
template <class T, class Key>
void eraseItem(std::vector<T*>& v, T* item, Key key) {
    const auto wanted = key(item);
    auto it = std::lower_bound(v.begin(), v.end(), item, [&](T* a, T*) { return key(a) < wanted; });
    // A component's key depends on its place on its object, which can change after it was
    // inserted, so a missed search falls back to the walk.
    if (it == v.end() || *it != item) it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}
std::uint64_t objectKey(GameObject* o) { return o->sequence(); }
// Components sort by their object's place in scene order, then by their place on the object.
std::pair<std::uint64_t, std::size_t> componentKey(Component* c) {
    auto& list = c->gameObject().components();
    std::size_t index = 0;
    while (index < list.size() && list[index].get() != c) ++index;
    // The third component of object 7 gets {7, 2}, ahead of {8, 0}. One no longer on its object
    // gets the list's size and sorts after its siblings.
    return {c->gameObject().sequence(), index};
}
/// Drops the entries that fail keep, and the lists left empty.
template <class Map, class Keep>
void sweep(Map& lists, Keep keep) {
    for (auto it = lists.begin(); it != lists.end();) {
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto* x) { return !keep(x); }), v.end());
        it = v.empty() ? lists.erase(it) : std::next(it);
    }
}
} // namespace

// Filed under the tag it has now: to change a tag, unindex first, or the old entry is no longer
// found.
void World::indexObject(GameObject& o) { insertSorted(m_byTag[o.m_tag], &o, objectKey); }

void World::unindexObject(GameObject& o) {
    auto it = m_byTag.find(o.m_tag);
    if (it == m_byTag.end()) return;
    eraseItem(it->second, &o, objectKey);
    if (it->second.empty()) m_byTag.erase(it);
}

void World::indexComponent(Component& c) {
    ++m_structureVersion;
    // Entered under each type of its lineage, so a search for any of them finds it.
    for (auto& type : c.type().lineage) insertSorted(m_byType[type], &c, componentKey);
}

void World::unindexComponent(Component& c) {
    ++m_structureVersion;
    for (auto& type : c.type().lineage) {
        auto it = m_byType.find(type);
        if (it == m_byType.end()) continue;
        eraseItem(it->second, &c, componentKey);
        if (it->second.empty()) m_byType.erase(it);
    }
}

// Reads m_inWorld through the stored pointers, so it must run after the flags are cleared but
// before the objects are freed.
void World::unindexLeftObjects() {
    ++m_structureVersion;
    sweep(m_byTag, [](GameObject* o) { return o->m_inWorld; });
    sweep(m_byType, [](Component* c) { return c->gameObject().m_inWorld; });
}

namespace {
GameObject* findByName(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list) {
        // An inactive object hides its whole subtree, so its children are not searched. Otherwise
        // a parent is tested before its children.
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name) return o.get();
        if (auto* found = findByName(o->children(), name)) return found;
    }
    return nullptr;
}
} // namespace

GameObject* World::find(std::string_view name) const { return findByName(m_roots, name); }

GameObject* World::findPath(std::string_view path) const { return findByPath(m_roots, path); }

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = m_byTag.find(std::string(tag));
    if (it == m_byTag.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = m_byTag.find(std::string(tag));
    if (it == m_byTag.end()) return out;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

Component* World::findComponent(std::type_index type, bool activeOnly) const {
    auto it = m_byType.find(type);
    if (it == m_byType.end()) return nullptr;
    for (Component* c : it->second)
        if (listed(*c, activeOnly)) return c;
    return nullptr;
}

std::vector<Component*> World::findComponents(std::type_index type, bool activeOnly) const {
    std::vector<Component*> out;
    auto it = m_byType.find(type);
    if (it == m_byType.end()) return out;
    for (Component* c : it->second)
        if (listed(*c, activeOnly)) out.push_back(c);
    return out;
}

bool World::listed(const Component& c, bool activeOnly) {
    // Activity is read at search time, so switching an object on or off needs no change to the
    // indexes.
    return !c.m_destroyed && (!activeOnly || c.gameObject().activeInHierarchy());
}

} // namespace engine
