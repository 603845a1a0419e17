#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// One sensor trigger of a parking bay. It reports one side of the player car: the first of `front1`,
/// `back1`, `right1`, `left1` that is set picks it (a sensor with none set does nothing). While the car's
/// sensor collider tagged with that side's name ("front", "back", "right", "left") is inside, the matching
/// flag of player_Car::inst is true. The car's sensors sit on the parking-sensor layer and meet nothing
/// else, so the sensor puts its own trigger on that layer when created (game/core/PhysicsLayers.h).
class colliders : public engine::Component {
public:
    bool front1 = false, back1 = false, right1 = false, left1 = false;

    /// The sensor created last.
    static engine::Ref<colliders> instance;

    static void reflect(engine::TypeBuilder<colliders>& t);

protected:
    void onCreate() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;

private:
    void report(const engine::Contact& c, bool inside);
};

} // namespace game
