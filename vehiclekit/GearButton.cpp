/*
 * Turns a lever's value into a gear direction and passes it to the cars. onCreate subscribes to
 * the lever, whose changes reach changeGear. That drops a value giving the stored direction and
 * hands a new one to select, which shifts the set car or those found in the world.
 */
#include "vehiclekit/GearButton.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "vehiclekit/VehicleController.h"

namespace vehiclekit {

void GearButton::reflect(engine::TypeBuilder<GearButton>& t) {
    t.field("gearDirection", &GearButton::gearDirection).range(0, 2);
    t.field("scrollbar", &GearButton::scrollbar);
    t.field("vehicle", &GearButton::vehicle);
    t.op("changeGear", &GearButton::changeGear);
}

void GearButton::onCreate() {
    engine::Scrollbar* lever = scrollbar ? scrollbar.get() : gameObject().getComponent<engine::Scrollbar>();
    // Remembering the lever keeps a second call from adding a second listener to it.
    if (!lever || m_listened == lever) return;
    m_listened = lever;
    // The listener lives as long as the lever; through a Ref it does nothing once this button is gone.
    lever->addListener([self = engine::Ref<GearButton>(this)](float value) {
        if (GearButton* button = self.get()) button->changeGear(value);
    });
}

void GearButton::changeGear(float value) {
    // 0 gives 0, 0.3 gives ceil(0.6) = 1 and 0.7 gives ceil(1.4) = 2; the clamp covers values
    // outside 0..1.
    const int direction = std::clamp(static_cast<int>(std::ceil(value * 2.0f)), 0, 2);
    if (direction == gearDirection) return;
    gearDirection = direction;
    select(direction);
}

void GearButton::select(int direction) {
    m_selected = direction;
    if (VehicleController* car = vehicle.get()) {
        car->selectGear(direction);
        return;
    }
    for (engine::Component* c : world().findComponents(typeid(VehicleController)))
        static_cast<VehicleController*>(c)->selectGear(direction);
}

} // namespace vehiclekit
