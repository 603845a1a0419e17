#pragma once
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace vehiclekit {

/// Puts its car back where the car stood when the scene began, at rest: held still for `holdSeconds`, then
/// free to drive. A scene offers the reset with a button named Reset bound to `VehicleReset.ResetCar`, which
/// the reset control (R, a controller's Y) presses.
class VehicleReset : public engine::Component {
public:
    float holdSeconds = 0.2f; ///< s of game time the car is held before it drops free

    void ResetCar();

    static void reflect(engine::TypeBuilder<VehicleReset>& t);

protected:
    void onCreate() override;

private:
    engine::Vec3 m_startPosition{0};
    engine::Quat m_startRotation{1, 0, 0, 0};
};

} // namespace vehiclekit
