/*
 * Turns enter and exit contacts on one bay sensor into a true or false flag on the player car.
 * Both events go through report, which maps the chosen side to a collider tag and a car flag. No
 * contacts are counted, so the last event decides the flag.
 */
#include "game/setpieces/colliders.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"
#include "game/core/PhysicsLayers.h"
#include "game/vehicle/player_Car.h"
#include "physics/Collider.h"

namespace game {

engine::Ref<colliders> colliders::instance;

void colliders::reflect(engine::TypeBuilder<colliders>& t) {
    t.field("front1", &colliders::front1);
    t.field("back1", &colliders::back1);
    t.field("right1", &colliders::right1);
    t.field("left1", &colliders::left1);
}

void colliders::onCreate() {
    instance = this;
    // The car's sensors meet only their own layer: the sensor's volumes join it (unless the scene chose one).
    for (const auto& c : gameObject().components())
        if (auto* volume = dynamic_cast<physics::Collider*>(c.get()); volume && volume->layer() == 0)
            volume->setLayer(kParkingSensorLayer);
}

void colliders::onTriggerEnter(const engine::Contact& c) { report(c, true); }

void colliders::onTriggerExit(const engine::Contact& c) { report(c, false); }

void colliders::report(const engine::Contact& c, bool inside) {
    struct Side {
        bool picked;
        const char* tag;
        // Pointer to member, so one loop can write whichever flag of the car the row names.
        bool player_Car::*flag;
    };
    const Side sides[] = {{front1, "front", &player_Car::front},
                          {back1, "back", &player_Car::back},
                          {right1, "right", &player_Car::right},
                          {left1, "left", &player_Car::left}};
    for (const Side& side : sides) {
        if (!side.picked) continue;
        // The first picked side settles it, matching tag or not: with front1 and left1 both set, a
        // collider tagged left is ignored.
        if (!colliderTagged(c, side.tag)) return;
        if (player_Car* car = player_Car::inst.get()) car->*side.flag = inside;
        else world().log().debug(describe() + ": no player car to tell that its " + side.tag + " is in the bay");
        return;
    }
}

} // namespace game
