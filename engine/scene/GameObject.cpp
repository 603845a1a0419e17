/*
 * Keeps a tree of objects, each owned by its parent or by the world, with transforms stored
 * locally and world poses worked out only when read. Setters write the local value and mark the
 * cached pose stale down the subtree; a later read rebuilds it from the parent's pose, and that
 * re-arms the pose watchers. Changes of activation or parent end in Lifecycle::refresh, while tags
 * and components reach the world's index only once the object is in the world.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/detail/Guard.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextObjectId{1};
}

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_id(g_nextObjectId++), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // The body runs before the members are destroyed, so references are expired before any
    // component's destructor starts.
    expireRefs();
    for (auto& c : m_components) c->expireRefs();
}

void GameObject::setTag(std::string tag) {
    if (tag == m_tag) return;
    // The order matters: the object leaves the index while m_tag still holds the old tag, and
    // returns under the new one.
    if (m_inWorld) m_world->unindexObject(*this);
    m_tag = std::move(tag);
    if (m_inWorld) m_world->indexObject(*this);
}

std::string GameObject::path() const {
    std::string p = m_parent ? m_parent->path() : std::string();
    return p + "/" + m_name;
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Lifecycle::refresh(*this);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto& c : m_children)
        if (c->m_name == childName) return c.get();
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* other) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent)
        if (o == other) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    // A move under itself or a descendant would make the subtree own itself, cut off from the
    // roots, so it is ignored, as is a move to the current parent.
    if (newParent == m_parent || newParent == this || (newParent && newParent->isDescendantOf(this))) return;
    // Read before the move, because afterwards the pose would be worked out from the new parent.
    const Vec3 pos = position();
    const Quat rot = rotation();
    std::unique_ptr<GameObject> self;
    auto& from = m_parent ? m_parent->m_children : m_world->m_roots;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Ownership is taken out first, so erasing the emptied slot does not destroy this
            // object.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return; // not in a hierarchy (a detached object being built)
    m_parent = newParent;
    ++m_world->m_structureVersion;
    // Everything below a stale object must be stale too. The pose was just read and is fresh, so
    // under a stale new parent it would break that rule.
    dropWorldPose();
    (newParent ? newParent->m_children : m_world->m_roots).push_back(std::move(self));
    if (newParent) m_persistent = newParent->m_persistent;
    // Only position and rotation are kept. The local scale stays as it is, so the world size
    // changes under a parent of another scale.
    if (keepWorldPose) setPositionAndRotation(pos, rot);
    else markTransformChanged();
    Lifecycle::refresh(*this);
}

GameObject& GameObject::adoptChild(std::unique_ptr<GameObject> child) {
    child->m_parent = this;
    child->dropWorldPose();
    child->m_persistent = m_persistent;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

void GameObject::markTransformChanged() {
    ++m_transformVersion;
    dropWorldPose();
}

void GameObject::dropWorldPose() {
    if (m_worldStale) return;
    // Once set, this flag ends later calls at the top, so five setter calls in a row tell the
    // watchers once. A watcher must not call watchPose or unwatchPose on this object from
    // poseChanged, since that alters the list being looped over.
    m_worldStale = true;
    for (PoseWatcher* w : m_poseWatchers) w->poseChanged(*this);
    for (auto& c : m_children) c->dropWorldPose();
}

void GameObject::refreshWorld() const {
    // The same products as working the chain out on every call, so a cached pose is the very same numbers.
    const Mat4 local =
        glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) * glm::scale(Mat4(1), m_localScale);
    if (m_parent) {
        // Reading the parent refreshes stale ancestors first, so a fresh object never sits below a
        // stale one.
        const WorldPose& up = m_parent->worldPose();
        m_worldPose.matrix = up.matrix * local;
        // Rotations are multiplied apart from the matrix, so scale plays no part in them.
        m_worldPose.rotation = up.rotation * m_localRotation;
    } else {
        m_worldPose.matrix = local;
        m_worldPose.rotation = m_localRotation;
    }
    m_worldStale = false;
}

void GameObject::watchPose(PoseWatcher& watcher) {
    m_poseWatchers.push_back(&watcher);
    // If the pose were left stale, dropWorldPose would return early and the new watcher would miss
    // the next change.
    worldPose();
}

void GameObject::unwatchPose(PoseWatcher& watcher) {
    auto it = std::find(m_poseWatchers.begin(), m_poseWatchers.end(), &watcher);
    if (it != m_poseWatchers.end()) m_poseWatchers.erase(it);
}

void GameObject::setLocalPosition(const Vec3& p) {
    m_localPosition = p;
    markTransformChanged();
}
void GameObject::setLocalRotation(const Quat& q) {
    // Kept at unit length because inverseTransformPoint uses the conjugate as the inverse.
    m_localRotation = glm::normalize(q);
    markTransformChanged();
}
void GameObject::setLocalScale(const Vec3& s) {
    m_localScale = s;
    markTransformChanged();
}

Vec3 GameObject::position() const {
    noteRead();
    // The parent's matrix is enough here, so this object's own cache is rebuilt only when it is
    // stale and has watchers to re-arm.
    return m_parent ? m_parent->transformPoint(m_localPosition) : m_localPosition;
}

Quat GameObject::rotation() const { return worldPose().rotation; }

Vec3 GameObject::transformPoint(const Vec3& local) const { return Vec3(worldPose().matrix * glm::vec4(local, 1)); }

Vec3 GameObject::inverseTransformPoint(const Vec3& world) const {
    noteRead();
    const Vec3 inParent = m_parent ? m_parent->inverseTransformPoint(world) : world;
    // Undoes the move, then the turn, then the scale. For an unturned root at (10, 0, 0) with
    // scale 2, world (14, 0, 0) gives (2, 0, 0).
    return (glm::conjugate(m_localRotation) * (inParent - m_localPosition)) / m_localScale;
}

void GameObject::setPosition(const Vec3& worldPosition) {
    setLocalPosition(m_parent ? m_parent->inverseTransformPoint(worldPosition) : worldPosition);
}

void GameObject::setRotation(const Quat& worldRotation) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * worldRotation : worldRotation);
}

void GameObject::setPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation) {
    setPosition(worldPosition);
    setRotation(worldRotation);
}

void GameObject::translate(const Vec3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void GameObject::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = quatFromEulerDegrees(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(m_localRotation * q);
    else setRotation(q * rotation());
}

void GameObject::rotateAxis(const Vec3& axis, float degrees, Space space) {
    const Quat q = quatAngleAxis(degrees, axis);
    if (space == Space::Self) setLocalRotation(m_localRotation * q);
    else setRotation(q * rotation());
}

void GameObject::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = quatAngleAxis(degrees, axis);
    // The offset from the point is turned and added back: (2, 0, 0) turned 180 degrees about Y
    // around the origin ends at (-2, 0, 0).
    setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void GameObject::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // A target at the object's own position gives no direction to face, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(quatLookRotation(dir, worldUp));
}

Component& GameObject::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->m_object = this;
    component->m_type = &type;
    // Stays valid after the move: the list holds pointers, so its growth does not move the
    // component.
    Component& c = *component;
    m_components.push_back(std::move(component));
    if (m_inWorld) m_world->indexComponent(c);
    if (m_activeInHierarchy) {
        c.m_created = true;
        c.guarded("onCreate", [&] { c.onCreate(); });
        // onCreate may have disabled the component, deactivated the object or already made the
        // component live, so all three are read afresh.
        if (c.m_enabled && m_activeInHierarchy && !c.m_live) Lifecycle::enable(c);
    }
    return c;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created");
    return attach(type.create(), type);
}

} // namespace engine
