#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"

namespace vehiclekit {

class VehicleController;

/// The on-screen gear control, bound to the gear lever (a Scrollbar, value 0..1).
///
/// On every change of the lever's value it computes the direction ceil(value × 2), clamped to 0..2; when
/// that differs from gearDirection it stores it and selects it on the car: 0 the first forward gear (the
/// car then shifts by itself), 1 neutral, 2 reverse. So the lever at 0 drives, up to 0.5 is neutral, above
/// 0.5 reverses. Writing gearDirection only stores the value: the next lever change compares against it.
///
/// It listens from its creation (its object's first activation) for as long as it exists, also while
/// it is disabled or hidden.
class GearButton : public engine::Component {
public:
    int gearDirection = 0;
    /// The lever; when unset, the Scrollbar on this object.
    engine::Ref<engine::Scrollbar> scrollbar;
    /// The car it shifts; when unset, every car that drives in the scene.
    engine::Ref<VehicleController> vehicle;

    /// What a change of the lever to value does (the lever calls it; scenes may bind it too).
    void changeGear(float value);
    /// The direction this control last selected on the cars, or -1 before it selected any.
    int selectedDirection() const { return m_selected; }

    static void reflect(engine::TypeBuilder<GearButton>& t);

protected:
    void onCreate() override;

private:
    void select(int direction);

    engine::Ref<engine::Scrollbar> m_listened;
    int m_selected = -1;
};

} // namespace vehiclekit
