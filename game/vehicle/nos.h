#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace physics {
class Rigidbody;
}
namespace vehiclekit {
class VehicleCamera;
}

namespace game {

/// A NOS pickup: a trigger volume on the track. Driving the player car through it boosts the car for 2 s
/// along the pickup's own forward axis (so the pickup must face the driving direction), locks the car's
/// yaw, shows the boost effects and the motion blur, and widens the chase camera towards 12 m; once the
/// boost is over the camera narrows back towards 6 m. The pickup itself stays in place for the next pass.
///
/// The boost effect's parts are the first three children of the active scene object "brisko_nitro", and
/// `drivecam` carries an engine::MotionBlur (usually disabled in the scene).
class nos : public engine::Component {
public:
    /// Added every frame as an acceleration of boostspeed × frame time (m/s²) for the next physics step, so
    /// the car gains boostspeed × 0.02 m/s each second of boost, whatever the frame rate.
    int boostspeed = 0;
    engine::Ref<vehiclekit::VehicleCamera> cam;  ///< the chase camera, whose followDistance the boost widens
    engine::Ref<engine::GameObject> nitroeffect; ///< the boost effect, active during the boost
    engine::Ref<engine::GameObject> drivecam;    ///< the chase camera's object, with its motion blur

    /// Ends the boost: releases the car's yaw lock and switches the effects off. Runs 2 s after each entry.
    void NOSDESTROY();
    /// Whether this pickup's boost is pushing that body now (the car's NOS flame burns meanwhile).
    bool boosts(const physics::Rigidbody* body) const { return NOS && body && boostedBody.get() == body; }

    static void reflect(engine::TypeBuilder<nos>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;
    void onUpdate() override;

private:
    void setBriskoNitro(bool active);
    void setMotionBlur(bool on);

    bool NOS = false;                            ///< this pickup's boost is running
    engine::Ref<physics::Rigidbody> boostedBody; ///< the boosted car's body, taken at pickup
};

} // namespace game
