#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/content/ContentFiles.h"
#include "engine/core/Random.h"
#include "engine/input/Controls.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSource.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/Notices.h"

namespace engine {

class Log;
class SettingsStore;
class Platform;
class AnalyticsService;
class AdsService;
class MessagingService;

/// The outside world as scripts reach it. The world does not own these; the application does.
struct Services {
    Log& log;
    SettingsStore& store;
    Platform& platform;
    AnalyticsService* analytics = nullptr;
    AdsService* ads = nullptr;
    MessagingService* messaging = nullptr;
};

/// Work a subsystem (physics) does inside each fixed step, after every component's onFixedUpdate.
class StepSystem {
public:
    virtual ~StepSystem() = default;
    virtual void step(double seconds) = 0;
};

/// The running game: the loaded scene's objects, time, the scheduler, and the services scripts reach.
///
/// One frame (frame()): start pending components; fixed steps from the accumulator (each: onFixedUpdate,
/// then the step systems); onUpdate; due delayed calls and routines; onLateUpdate; deferred destroys;
/// a requested scene load.
class World {
public:
    World(TypeRegistry& types, Services services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Scheduler& scheduler() { return m_scheduler; }
    TypeRegistry& types() { return m_types; }
    Services& services() { return m_services; }
    Log& log() { return m_services.log; }
    SettingsStore& store() { return m_services.store; }
    AudioSettings& audio() { return m_audio; }
    Random& random() { return m_random; }
    /// Held input controls; they survive scene loads.
    Controls& controls() { return m_controls; }
    /// The content root's data files (levels and the like); the application sets the root.
    ContentFiles& content() { return m_content; }
    const ContentFiles& content() const { return m_content; }
    /// What the player is told outside of any scene (saving is off, ...); they survive scene loads.
    Notices& notices() { return m_notices; }

    /// Runs one frame of realSeconds of real time.
    void frame(double realSeconds);

    // --- scenes --------------------------------------------------------------------------------------
    void setSceneSource(SceneSource* source) { m_sceneSource = source; }
    /// Loads a scene at the end of this frame: code after the request still runs.
    void loadScene(std::string name);
    /// Loads a scene now. False, with diagnostics, leaves the current scene as it was.
    /// Only from outside the frame (start-up, the automation runner): scripts use loadScene().
    bool loadSceneNow(const std::string& name, std::vector<Diagnostic>* diagnostics = nullptr);
    const std::string& sceneName() const { return m_sceneName; }
    /// Diagnostics of the last scene load that failed (cleared by a load that succeeds).
    const std::vector<Diagnostic>& loadErrors() const { return m_loadErrors; }
    std::uint64_t scenesLoaded() const { return m_scenesLoaded; }

    // --- objects ---------------------------------------------------------------------------------------
    /// A new empty object, active, at the origin, as a root or under parent.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Adds built roots to the scene and runs their lifecycle (used by scene loading and tests).
    void install(std::vector<std::unique_ptr<GameObject>> roots);
    /// A copy of original (children, components and their reflected fields; references inside the copy
    /// point into the copy) at a world position and rotation, under parent or as a root.
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    /// Destroys at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    /// Destroys now. Never for the object whose callback is running: use destroy() there.
    void destroyImmediate(GameObject& object);
    /// Keeps a root object (and its children) alive across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

    // --- finds (objects active in the hierarchy only) ------------------------------------------------
    GameObject* find(std::string_view name) const;
    /// "/Root/Child" by names; includes inactive objects.
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    /// In scene order. Costs in proportion to the objects carrying the tag.
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// The first component of a type in scene order; activeOnly: only on objects active in the hierarchy.
    Component* findComponent(std::type_index type, bool activeOnly = true) const;
    template <class T>
    T* findObjectOfType(bool activeOnly = true) const {
        return static_cast<T*>(findComponent(typeid(T), activeOnly));
    }
    /// Every component of a type in scene order.
    std::vector<Component*> findComponents(std::type_index type, bool activeOnly = true) const;
    /// Bumped whenever a component enters or leaves the world and whenever an object moves to another parent:
    /// code that keeps what it found below an object (a car's sounds) knows when to look again.
    std::uint64_t structureVersion() const { return m_structureVersion; }
    /// f(Component&) for every component of a type in scene order, as findComponents lists them but without
    /// making the list: for code that looks every step. f must not add or destroy components.
    template <class F>
    void forEachComponent(std::type_index type, bool activeOnly, F&& f) const {
        auto it = m_byType.find(type);
        if (it == m_byType.end()) return;
        for (Component* c : it->second)
            if (listed(*c, activeOnly)) f(*c);
    }

    /// Subsystems built above the engine (physics) register here so their components can find them.
    /// The world does not own them; they must outlive every component that uses them.
    template <class T>
    void setSubsystem(T* subsystem) {
        m_subsystems[typeid(T)] = subsystem;
    }
    template <class T>
    T* subsystem() const {
        auto it = m_subsystems.find(typeid(T));
        return it == m_subsystems.end() ? nullptr : static_cast<T*>(it->second);
    }

    void addStepSystem(StepSystem* system) { m_stepSystems.push_back(system); }
    void removeStepSystem(StepSystem* system);

    /// Called when a component is about to be destroyed (physics drops its bodies). Returns a handle.
    int onComponentDestroyed(std::function<void(Component&)> listener);

private:
    friend class GameObject;
    friend class Component;
    friend class Lifecycle;

    enum TickList { kUpdateList, kFixedList, kLateList };
    /// A destroyed subtree of at most this many objects leaves the indexes object by object.
    static constexpr std::size_t kUnindexOneByOne = 64;

    void tick(TickList which);
    template <class Callback>
    void tickAll(TickList which, const char* name, Callback callback);
    /// Takes c out of one tick list (Component::stopTicking): its place is left empty until the list is next
    /// compacted, so a pass over the list in progress goes on undisturbed.
    void stopTicking(Component& c, int which);
    void compact(TickList which);
    void addToTicks(Component& c);
    void removeFromTicks(Component& c);
    void runPendingStarts();
    void fixedSteps();
    void flushDestroys();
    void unloadScene();
    void indexObject(GameObject& o);
    void unindexObject(GameObject& o);
    void indexComponent(Component& c);
    void unindexComponent(Component& c);
    /// Whether the finds report c: not destroyed and, with activeOnly, on an object active in the hierarchy.
    static bool listed(const Component& c, bool activeOnly);
    /// Takes every object no longer in the world out of the finds' indexes in one pass: objects that leave
    /// in numbers (a scene unloaded, a big subtree destroyed) skip the one-by-one removal.
    void unindexLeftObjects();
    void destroyNow(GameObject& object);
    /// unindex false: the caller takes the component's object out of the indexes with unindexLeftObjects.
    void destroyComponentNow(Component& c, bool unindex = true);

    TypeRegistry& m_types;
    Services m_services;
    Time m_time;
    Scheduler m_scheduler;
    AudioSettings m_audio;
    Random m_random;
    Controls m_controls;
    ContentFiles m_content;
    Notices m_notices;

    SceneSource* m_sceneSource = nullptr;
    std::string m_sceneName;
    std::string m_pendingScene;
    bool m_loadPending = false;
    std::vector<Diagnostic> m_loadErrors;
    std::uint64_t m_scenesLoaded = 0;

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::uint64_t m_nextSequence = 1;
    std::unordered_map<std::string, std::vector<GameObject*>> m_byTag;
    std::unordered_map<std::type_index, std::vector<Component*>> m_byType;
    std::uint64_t m_structureVersion = 0;

    std::vector<Component*> m_ticks[3];
    bool m_ticksDirty[3] = {false, false, false};
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<StepSystem*> m_stepSystems;
    std::unordered_map<std::type_index, void*> m_subsystems;
    std::vector<std::function<void(Component&)>> m_destroyListeners;
};

template <class T>
T& GameObject::addComponent() {
    return static_cast<T&>(addComponent(m_world->types().of<T>()));
}

} // namespace engine
