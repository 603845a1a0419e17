#include "game/vehicle/speed.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "vehiclekit/VehicleController.h"

namespace game {

namespace {
/// floor(kmh) as an int; a value that is no number or beyond an int's range (a broken body) is held in
/// range rather than converted into undefined behaviour.
int wholeKmh(float kmh) {
    if (std::isnan(kmh)) return 0;
    const double down = std::floor(static_cast<double>(kmh));
    if (down <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (down >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(down);
}
} // namespace

void speed::reflect(engine::TypeBuilder<speed>& t) {
    t.field("speedfactor", &speed::speedfactor);
    t.field("speed1", &speed::speed1);
}

void speed::onUpdate() {
    if (!speedfactor || !speed1) return;
    speed1->setText(std::to_string(wholeKmh(speedfactor->currentSpeed)));
}

} // namespace game
