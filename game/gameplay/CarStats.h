#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace vehiclekit {
class VehicleController;
}

namespace game {

/// The garage's figures for one car, on the car's stat display (an element of `VelPlayUI.speeds`): top
/// speed, acceleration and grip as bars, worked out from the car's tuning each time the display is shown.
/// Each bar's image fills from 0 to 1 over the range given here; a figure past the range shows a full bar.
class CarStats : public engine::Component {
public:
    engine::Ref<vehiclekit::VehicleController> vehicle; ///< the car described
    engine::Ref<engine::Image> topSpeedBar, accelerationBar, gripBar;
    engine::Ref<engine::Text> topSpeedText; ///< "160 km/h"
    float fullTopSpeed = 250;               ///< km/h that fills the speed bar
    float fullAcceleration = 20;            ///< m/s² in first gear that fills the acceleration bar
    float fullGrip = 2.5f;                  ///< mean tyre friction coefficient that fills the grip bar

    /// Starting pull in first gear at the torque peak (m/s²), held to what the tyres can take.
    float acceleration() const;
    /// Mean friction coefficient of the car's wheels, 0 without wheels.
    float grip() const;

    static void reflect(engine::TypeBuilder<CarStats>& t);

protected:
    void onEnable() override;
};

} // namespace game
