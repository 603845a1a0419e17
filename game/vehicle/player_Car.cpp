/*
 * Exposes the car record's fields to reflection and, on activation, makes this car the current one
 * with full health and the revive offer armed.
 */
#include "game/vehicle/player_Car.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

engine::Ref<player_Car> player_Car::inst;

void player_Car::reflect(engine::TypeBuilder<player_Car>& t) {
    t.field("carhealth", &player_Car::carhealth);
    t.field("OTP", &player_Car::OTP);
    t.field("speed", &player_Car::speed);
    t.field("speed1", &player_Car::speed1);
    t.field("anicam", &player_Car::anicam);
    t.field("orgcam", &player_Car::orgcam);
    t.field("front", &player_Car::front);
    t.field("back", &player_Car::back);
    t.field("right", &player_Car::right);
    t.field("left", &player_Car::left);
    t.field("parkingimage", &player_Car::parkingimage);
    t.field("parkingimage1", &player_Car::parkingimage1);
    t.field("parkingimage2", &player_Car::parkingimage2);
}

void player_Car::onEnable() {
    // With several cars the one enabled last replaces the others here.
    inst = this;
    // Refills to 30 on each activation, well above the level of 1 at which the revive offer
    // starts.
    if (carhealth) carhealth->setValue(kFullHealth);
    OTP = true;
}

} // namespace game
