#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

enum class Space { Self, World };

/// Hears when a watched object's world pose may have changed: its own transform, an ancestor's, or its
/// place in the hierarchy. For systems that mirror objects elsewhere (physics keeps its static colliders in
/// step this way, with no per-step walk over them).
class PoseWatcher {
public:
    /// Called from inside the change (a setter on the object or an ancestor, or a re-parenting): note it,
    /// change nothing in the scene. It is called once after each read of the object's world pose
    /// (position(), rotation(), localToWorld() and the transform functions), not again for further changes
    /// before the next read.
    virtual void poseChanged(GameObject& object) = 0;

protected:
    ~PoseWatcher() = default;
};

/// A scene object: name, tag, active flag, a place in the hierarchy, a transform and its components.
/// Objects are owned by the world (roots) or by their parent (children); scripts hold Ref<GameObject>.
class GameObject : public Referable {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *m_world; }
    /// Unique for the life of the process; lets outside services name an object without holding it.
    std::uint64_t id() const { return m_id; }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    /// "/Root/Child/Grandchild".
    std::string path() const;

    // --- activation -----------------------------------------------------------------------------------
    bool activeSelf() const { return m_activeSelf; }
    /// True when this object and all its ancestors are active (and the object is in the world).
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);
    /// True from the moment the object enters the world (created, copied or loaded) until it is destroyed;
    /// false while a scene loader or a copy is still building it.
    bool inWorld() const { return m_inWorld; }
    /// True once World::destroy has queued this object (it still exists until the end of the frame).
    bool destroyPending() const { return m_destroyPending; }

    // --- hierarchy --------------------------------------------------------------------------------------
    GameObject* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    /// Child by index, or nullptr past the end.
    GameObject* child(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    /// Child by name (direct children only), or nullptr.
    GameObject* findChild(std::string_view childName) const;
    /// Moves under a new parent (nullptr: a root). Keeps the world pose unless keepWorldPose is false.
    void setParent(GameObject* newParent, bool keepWorldPose = true);
    bool isDescendantOf(const GameObject* other) const;
    /// Takes a detached object as the last child. For building trees before they enter the world
    /// (scene loading, copies); objects already in the world move with setParent.
    GameObject& adoptChild(std::unique_ptr<GameObject> child);

    // --- transform --------------------------------------------------------------------------------------
    const Vec3& localPosition() const { return m_localPosition; }
    const Quat& localRotation() const { return m_localRotation; }
    const Vec3& localScale() const { return m_localScale; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerDegreesFromQuat(m_localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEulerDegrees(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& worldPosition);
    void setRotation(const Quat& worldRotation);
    void setPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation);
    Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }
    /// Local-to-world matrix (with scale). Kept from one call to the next until the object, an ancestor or
    /// its place in the hierarchy changes.
    Mat4 localToWorld() const { return worldPose().matrix; }
    Vec3 transformPoint(const Vec3& local) const;
    /// A world point in this object's frame: the objects' own moves, turns and scales undone from the root
    /// down (no general matrix inverse). A zero scale on an axis gives an infinite or NaN coordinate there.
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    /// A world direction seen in this object's local frame (rotation only, no scale).
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void translate(const Vec3& offset, Space space = Space::Self);
    /// Rotates by Euler angles in degrees about the object's own axes or the world's.
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    /// Rotates about an axis through the object's own position (degrees).
    void rotateAxis(const Vec3& axis, float degrees, Space space = Space::Self);
    /// Rotates the object around a world point and axis, moving it along the arc (degrees).
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    /// Turns the object so its forward axis points at target.
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

    /// Bumped on every change of this object's own transform (not its parent's): lets systems notice moves.
    std::uint64_t transformVersion() const { return m_transformVersion; }
    /// Starts telling watcher of changes to the world pose (see PoseWatcher), from this moment: the pose is
    /// read here. A watcher added twice is told twice; each add needs its own unwatchPose.
    void watchPose(PoseWatcher& watcher);
    void unwatchPose(PoseWatcher& watcher);

    // --- components -------------------------------------------------------------------------------------
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Adds a component of a registered type; on an active object it is created and enabled at once.
    template <class T>
    T& addComponent();
    Component& addComponent(const struct TypeInfo& type);

    template <class T>
    T* getComponent() const;
    /// On this object or its nearest ancestor that has one.
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    /// Engine-internal: the sequence number that orders objects in "scene order".
    std::uint64_t sequence() const { return m_sequence; }

private:
    friend class World;
    friend class Lifecycle;
    /// The world pose, worked out again first when something changed since it was last read.
    struct WorldPose {
        Mat4 matrix{1};
        Quat rotation{1, 0, 0, 0};
    };
    const WorldPose& worldPose() const {
        if (m_worldStale) refreshWorld();
        return m_worldPose;
    }
    void refreshWorld() const;
    /// A read of the pose that does not need the cached matrix: it still re-arms the watchers.
    void noteRead() const {
        if (m_worldStale && !m_poseWatchers.empty()) refreshWorld();
    }
    /// The cached world pose of this object and of everything below it is out of date. A stale object's
    /// children are always stale too, so the walk stops at the first one already stale.
    void dropWorldPose();
    void markTransformChanged();
    /// getComponentsInChildren's walk, into one list.
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const;
    Component& attach(std::unique_ptr<Component> component, const TypeInfo& type);

    World* m_world;
    std::uint64_t m_id;
    std::uint64_t m_sequence = 0;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_inWorld = false;
    bool m_destroyPending = false;
    bool m_persistent = false;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vec3 m_localPosition{0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_localScale{1};
    std::uint64_t m_transformVersion = 0;
    mutable WorldPose m_worldPose;
    mutable bool m_worldStale = true;
    std::vector<PoseWatcher*> m_poseWatchers;
};

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& child : m_children)
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (auto& child : m_children) child->collectInChildren(found, includeInactive);
}

} // namespace engine
