#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Contact.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class World;
struct TypeInfo;

/// A script or engine part attached to a GameObject.
///
/// Lifecycle, in order: onCreate (once, when its object is first active in the hierarchy, even while the
/// component is disabled), onEnable (each time it becomes active and enabled), onStart (once, before its
/// first onUpdate, only while active and enabled), then every frame onUpdate, every physics step
/// onFixedUpdate, after all updates and delayed calls onLateUpdate; onDisable when its object leaves the
/// active hierarchy or it is disabled; onDestroy when destroyed (a scene unload calls onDestroy only).
/// Disabled components get no frame, step or contact calls.
///
/// Override only the callbacks you need: the engine stops ticking a component whose onUpdate,
/// onFixedUpdate or onLateUpdate is the default one after its first call (so an override must not call
/// the base class's default version).
/// An exception thrown from a callback is caught and written to the error log; the game goes on.
class Component : public Referable {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *m_object; }
    World& world() const;
    const TypeInfo& type() const { return *m_type; }
    /// "TypeName on /Path/To/Object", for messages.
    std::string describe() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Contact delivery, called by the physics layer after each step; ignored while inactive or disabled.
    void sendTriggerEnter(const Contact& c);
    void sendTriggerStay(const Contact& c);
    void sendTriggerExit(const Contact& c);
    void sendCollisionEnter(const Contact& c);

    // Delayed calls and routines owned by this component (see Scheduler for their rules).
    void invoke(std::string op, double delaySeconds, std::function<void()> fn);
    void invokeRepeating(std::string op, double firstDelaySeconds, double intervalSeconds, std::function<void()> fn);
    void cancelInvoke(std::string_view op);
    bool isInvoking(std::string_view op) const;
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

protected:
    /// False while the component is being built, before it sits on an object.
    bool attached() const { return m_object != nullptr; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate();
    virtual void onFixedUpdate();
    virtual void onLateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}

private:
    friend class World;
    friend class GameObject;
    friend class Lifecycle;
    friend class Scheduler;

    static constexpr unsigned kUpdate = 1, kFixed = 2, kLate = 4;

    template <class F>
    void guarded(const char* callback, F&& f);
    /// A default tick callback ran: this component leaves that tick list for good, so the world's loop over
    /// the list needs no check after each call.
    void stopTicking(unsigned tick);

    GameObject* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_live = false; ///< onEnable has run and onDisable has not
    bool m_destroyed = false;
    unsigned m_ticks = kUpdate | kFixed | kLate; ///< which tick callbacks still look overridden
    int m_slot[3] = {-1, -1, -1};                ///< index in the world's update, fixed and late lists
    bool m_pendingStart = false;
    std::uint32_t m_firstCall = ~std::uint32_t{0}; ///< the world's scheduler: the first of its pending calls
};

} // namespace engine
