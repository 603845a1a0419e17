#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}
namespace vehiclekit {
class VehicleController;
}

namespace game {

/// A 3D label showing a car's speed in whole km/h, rounded down (59.9 shows 59).
class speed : public engine::Component {
public:
    engine::Ref<vehiclekit::VehicleController> speedfactor; ///< the car whose speed is shown
    engine::Ref<engine::Text> speed1;                       ///< the label

    static void reflect(engine::TypeBuilder<speed>& t);

protected:
    void onUpdate() override;
};

} // namespace game
