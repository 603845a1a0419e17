// Contact events: the pairs whose Bullet manifolds hold points after a step, diffed against the last
// step's pairs, and dispatched to the objects on both sides (rules in Collider.h).
#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/detail/Groups.h"
#include "physics/detail/Layers.h"
#include "physics/detail/WorldImpl.h"

namespace physics::detail {

namespace {

enum class EventKind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

struct Event {
    EventKind kind;
    engine::Ref<engine::GameObject> receiver;
    engine::Contact contact;
};

/// The collider a manifold side stands for; index is the compound child for a body's shape.
ColliderEntry* colliderOf(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kKindCollider) return static_cast<ColliderEntry*>(o->getUserPointer());
    if (o->getUserIndex() != kKindBody) return nullptr;
    const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (index >= 0 && index < static_cast<int>(b->solids.size())) return b->solids[static_cast<std::size_t>(index)];
    return b->solids.front();
}

engine::Contact about(const ColliderEntry& other) {
    engine::Contact c;
    c.otherCollider = other.collider;
    c.otherObject = &other.collider->gameObject();
    c.otherBody = other.owner ? other.owner->rigidbody : nullptr;
    return c;
}

/// Events for one side of a pair: the collider's own object and the object of the body it belongs to.
void addSide(std::vector<Event>& out, EventKind kind, const ColliderEntry& side, const ColliderEntry& other) {
    engine::GameObject& own = side.collider->gameObject();
    const engine::Contact contact = about(other);
    out.push_back({kind, &own, contact});
    if (side.owner && &side.owner->rigidbody->gameObject() != &own)
        out.push_back({kind, &side.owner->rigidbody->gameObject(), contact});
}

void addPair(std::vector<Event>& out, EventKind kind, const Pair& p) {
    addSide(out, kind, *p.a, *p.b);
    addSide(out, kind, *p.b, *p.a);
}

bool destroyQueued(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p->destroyPending()) return true;
    return false;
}

bool canHear(const engine::GameObject& o) { return o.activeInHierarchy() && !destroyQueued(o); }

void deliver(const Event& ev) {
    engine::GameObject* o = ev.receiver.get();
    if (!o || !ev.contact.otherCollider) return;
    // By index: a handler may add components; each call re-checks that the object can still hear.
    for (std::size_t i = 0; i < o->components().size() && canHear(*o); ++i) {
        engine::Component& c = *o->components()[i];
        switch (ev.kind) {
        case EventKind::TriggerExit: c.sendTriggerExit(ev.contact); break;
        case EventKind::TriggerEnter: c.sendTriggerEnter(ev.contact); break;
        case EventKind::TriggerStay: c.sendTriggerStay(ev.contact); break;
        case EventKind::CollisionEnter: c.sendCollisionEnter(ev.contact); break;
        }
    }
}

} // namespace

void WorldImpl::collectPairs(std::vector<Pair>& out) const {
    out.clear();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderEntry* a = colliderOf(m->getBody0(), pt.m_index0);
            ColliderEntry* b = colliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            if (!layersMeet(a->layerBits, a->mask, b->layerBits, b->mask)) continue;
            if (a->id > b->id) std::swap(a, b);
            const Pair p{(std::uint64_t(a->id) << 32) | b->id, a, b, a->trigger || b->trigger};
            if (out.empty() || !(out.back() == p)) out.push_back(p);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void WorldImpl::dispatchEvents(const std::vector<Pair>& now) {
    std::vector<Event> exits, enters, stays, collisions;
    auto was = m_previous.begin();
    auto is = now.begin();
    while (was != m_previous.end() || is != now.end()) {
        if (is == now.end() || (was != m_previous.end() && was->key < is->key)) {
            if (was->trigger) addPair(exits, EventKind::TriggerExit, *was);
            ++was;
            continue;
        }
        const bool isNew = was == m_previous.end() || is->key < was->key;
        if (is->trigger && isNew) addPair(enters, EventKind::TriggerEnter, *is);
        if (is->trigger) addPair(stays, EventKind::TriggerStay, *is);
        if (!is->trigger && isNew) addPair(collisions, EventKind::CollisionEnter, *is);
        if (!isNew) ++was;
        ++is;
    }
    // From here handlers run; they may remove colliders, which edits m_previous (now this step's pairs).
    m_previous.assign(now.begin(), now.end());
    for (auto* list : {&exits, &enters, &stays, &collisions})
        for (const Event& ev : *list) deliver(ev);
}

void WorldImpl::forgetPairsOf(const ColliderEntry* entry) {
    m_previous.erase(std::remove_if(m_previous.begin(), m_previous.end(),
                                    [&](const Pair& p) { return p.a == entry || p.b == entry; }),
                     m_previous.end());
}

} // namespace physics::detail
