#include "game/vehicle/player_Car.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Prefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "vehiclekit/VehicleController.h"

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
    inst = this;
    if (carhealth) carhealth->setValue(kFullHealth);
    OTP = true;
}

void player_Car::onStart() {
    if (!VelPlayUI::inst) return; // no level is played here (a showroom, the proving ground)
    const engine::SettingsStore& store = world().store();
    const int mode = read(store, Keys::mode);
    if (mode == 2) return; // Deadly Tracks: the car's own top speed
    // Any other mode plays Mega Ramps (see VelPlayUI), so it takes that table.
    const std::vector<int>& speeds = mode == 1 ? speed1 : speed;
    auto* car = gameObject().getComponent<vehiclekit::VehicleController>();
    if (!car || speeds.empty())
        return world().log().debug(describe() + ": no " + (car ? "top speeds for the levels" : "VehicleController") +
                                   "; the car keeps its own top speed");
    const int stored = read(store, Keys::level_number);
    const int level = std::clamp(stored, 0, static_cast<int>(speeds.size()) - 1);
    if (level != stored)
        world().log().debug(describe() + ": no top speed for level " + std::to_string(stored) + "; level " +
                            std::to_string(level) + "'s instead");
    car->topSpeed = static_cast<float>(speeds[static_cast<std::size_t>(level)]);
}

} // namespace game
