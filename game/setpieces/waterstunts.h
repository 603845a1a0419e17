#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// Water driving of an amphibious car, on the car's root object: inside a water volume ("swim") the car
/// shows its water tyres instead of its road tyres and runs at its water top speed; on leaving, the road
/// tyres and the land top speed return.
class waterstunts : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> tire2off; ///< the road tyres, entries 0 to 3
    std::vector<engine::Ref<engine::GameObject>> tire2on;    ///< the water tyres, entries 0 to 3
    int speedinland = 0;                                     ///< km/h top speed on land
    int speedinwater = 0;                                    ///< km/h top speed in water
    engine::Ref<engine::GameObject> arrow;                   ///< the guidance arrow, shown while driven

    static void reflect(engine::TypeBuilder<waterstunts>& t);
};

/// Water driving with a splash effect, plus the helicopter drop: driving into the hook under a hovering
/// helicopter lifts the car, the helicopter flies it over the course and lets it go, and a landing zone
/// gives the driving controls back. Every car carries one, disabled; Deadly Tracks enables them.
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

    /// The waterstunts1 created last.
    static engine::Ref<waterstunts1> instance;

    static void reflect(engine::TypeBuilder<waterstunts1>& t);

protected:
    void onCreate() override;
};

} // namespace game
