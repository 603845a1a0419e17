#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/vehicle/LocalEulerHint.h"

namespace vehiclekit {
class VehicleController;
}

namespace game {

/// Spins a drawn wheel with its car's speed and shows the water splashes above 5 km/h. The spin is
/// counted per frame and scaled by the time scale, not by frame time: it stops when play is frozen.
/// Angles are the object's own (local) ones, so a wheel under the car turns with the car.
class tirerotation : public engine::Component {
public:
    engine::Vec3 rotation{0};                       ///< degrees: the fixed X and Z Euler angles of the part (y unused)
    engine::Ref<vehiclekit::VehicleController> ins; ///< the car whose speed drives the spin
    engine::Ref<engine::GameObject> splashes;       ///< the water splash effect

    static void reflect(engine::TypeBuilder<tirerotation>& t);

protected:
    void onUpdate() override;
    void onDisable() override;

private:
    LocalEulerHint m_angles;
};

} // namespace game
