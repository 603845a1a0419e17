#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class rotationset;

/// Water driving of an amphibious car, on the car's root object: every physics step inside a water volume
/// ("swim") the car shows its water tyres instead of its road tyres and runs at its water top speed; on
/// leaving, the road tyres and the land top speed return. Until the car first leaves water its top speed is
/// the level's.
class waterstunts : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> tire2off; ///< the road tyres, entries 0 to 3
    std::vector<engine::Ref<engine::GameObject>> tire2on;    ///< the water tyres, entries 0 to 3
    int speedinland = 0;                                     ///< km/h top speed on land
    int speedinwater = 0;                                    ///< km/h top speed in water
    engine::Ref<engine::GameObject> arrow;                   ///< the guidance arrow, shown while driven

    static void reflect(engine::TypeBuilder<waterstunts>& t);

protected:
    void onEnable() override;
    void onTriggerStay(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;
};

/// Water driving with a splash effect, plus the helicopter drop: driving into the hook under a hovering
/// helicopter lifts the car, the helicopter flies it over the course and lets it go, and a landing zone
/// gives the driving controls back. Every car carries one, disabled; Deadly Tracks enables them.
///
/// The drop (waterstunts1Drop.cpp): hooked at the "Flag" entry (drag 5, the helicopter's sound, the water
/// drawn Simple, the hook hidden, the car a child of the helicopter), attached at 1 s (`anion0`: kinematic at
/// the attach point, driving controls hidden), carried from 2 s (`anion`: frozen, the flight animation
/// running, the chase camera hidden), released by the flight animation's `carrelease` and in any case at
/// 22 s (`carlander`, which runs at both), landed at the "carlanded" zone. A hook is a "Flag" trigger whose
/// parent (the carrying part) has an AudioSource and children 0 (shown while the car hangs) and 1 (the
/// attach point), and whose grandparent has the flight Animator; any other "Flag" is only a guidance target.
///
/// `instance` names the car being driven (set each time it becomes active), and the drop acts on this
/// car's own rotationset, so the helicopter never moves a car that was only browsed in the garage.
class waterstunts1 : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> tire2off; ///< the road tyres, entries 0 to 3
    std::vector<engine::Ref<engine::GameObject>> tire2on;    ///< the water tyres, entries 0 to 3
    int speedinland = 0;                                     ///< km/h top speed on land
    int speedinwater = 0;                                    ///< km/h top speed in water
    engine::Ref<engine::GameObject> arrow;                   ///< shown while the car is driven, hidden while carried
    engine::Ref<engine::GameObject> splashes;                ///< the splash effect
    engine::Ref<engine::GameObject> drivecam;                ///< the chase camera's object
    engine::Ref<engine::GameObject> drivecanvas;             ///< the on-screen driving controls
    engine::Ref<engine::GameObject> helicopter;              ///< set at the hook: the hook's parent, the carrying part
    engine::Ref<engine::GameObject> helicoptermain; ///< set at the hook: the parent of helicopter, the animator

    /// The car that became active last with its waterstunts1 enabled.
    static engine::Ref<waterstunts1> instance;

    /// Releases the car from the helicopter.
    void carlander();
    // The timed steps of the drop, each called by a delayed call.
    void anion();
    void anion0();
    void cityoff();
    void splashoff();

    static void reflect(engine::TypeBuilder<waterstunts1>& t);

protected:
    void onEnable() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onTriggerStay(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;

private:
    /// Whether a "Flag" has the helicopter around it that the drop needs; logs what is missing.
    bool isHook(const engine::GameObject& flag) const;
    void hook(engine::GameObject& flag);
    void landed();
    void setInHeli(bool carried);
    void showReleasedControls();
};

} // namespace game
