/*
 * Runs two hints, each a pair: driveup or park shows a hand and starts a repeating check, and
 * gearstart or gearspark hides it and ends the check once the slider is in range. Creation starts
 * the drive hint itself; park waits for a caller.
 */
#include "game/setpieces/hand2.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "vehiclekit/GearButton.h"

namespace game {

namespace {
constexpr double kCheckSeconds = 0.5; ///< game time between checks of the lever
}

engine::Ref<hand2> hand2::instance;

void hand2::reflect(engine::TypeBuilder<hand2>& t) {
    t.field("gearsl", &hand2::gearsl);
    t.field("handani1", &hand2::handani1);
    t.field("handani2", &hand2::handani2);
    t.field("ak", &hand2::ak);
    t.op("driveup", &hand2::driveup);
    t.op("park", &hand2::park);
    t.op("gearstart", &hand2::gearstart);
    t.op("gearspark", &hand2::gearspark);
}

void hand2::onCreate() {
    instance = this;
    driveup();
}

void hand2::driveup() {
    invokeRepeating("gearstart", kCheckSeconds, kCheckSeconds, [this] { gearstart(); });
    if (handani1) handani1->setActive(true);
}

void hand2::park() {
    invokeRepeating("gearspark", kCheckSeconds, kCheckSeconds, [this] { gearspark(); });
    if (handani2) handani2->setActive(true);
}

void hand2::gearstart() {
    // With no slider the check keeps repeating and the hand stays as it is.
    if (!gearsl || !(gearsl->value() < 0.1f)) return;
    if (handani1) handani1->setActive(false);
    // Cancels by name, so the string must match the one given to invokeRepeating in driveup.
    cancelInvoke("gearstart");
}

void hand2::gearspark() {
    if (!gearsl) return;
    const float value = gearsl->value();
    if (!(value > 0.4f && value < 0.6f)) return;
    if (handani2) handani2->setActive(false);
    cancelInvoke("gearspark");
}

} // namespace game
