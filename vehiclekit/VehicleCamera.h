#pragma once
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace vehiclekit {

class VehicleController;

/// A smooth chase camera on the camera's object: it stays followDistance behind the followed car and
/// height above it, swings round behind the car's heading with some lag, and looks at the car. With an
/// engine Camera on the same object it also widens the view a little with speed.
/// Disable it to leave the camera where it is; on enabling, or when the target changes or jumps far, it
/// snaps behind the car at once.
///
/// shake() sets it trembling for a moment (a hard landing): a small offset that dies away in about half a
/// second, the same in every run (it follows game time), never more than shakeAmount.
class VehicleCamera : public engine::Component {
public:
    engine::Ref<VehicleController> followTarget;
    float followDistance = 6;   ///< m behind the car, along the ground
    float height = 2.2f;        ///< m above the car
    float lookHeight = 0.8f;    ///< m above the car's origin that the camera looks at
    float rotationDamping = 4;  ///< 1/s: how fast the camera swings round behind the car
    float heightDamping = 3;    ///< 1/s: how fast it follows the car up and down
    float speedFieldOfView = 8; ///< degrees added to the view at 150 km/h
    float shakeAmount = 0.12f;  ///< m: the widest a full-strength shake moves the camera; 0 never shakes

    /// Starts a shake of that strength, 0..1 (a stronger one under way is kept).
    void shake(float strength);

    static void reflect(engine::TypeBuilder<VehicleCamera>& t);

protected:
    void onEnable() override;
    void onLateUpdate() override;

private:
    void place(float seconds, bool snap);
    float currentShake() const;
    engine::Vec3 shakeOffset() const;

    engine::Ref<VehicleController> m_placedFor;
    engine::Vec3 m_direction{0, 0, 1}; ///< smoothed heading of the car on the ground plane
    float m_height = 0;                ///< smoothed height of the car
    engine::Vec3 m_lastCarPos{0};      ///< where the car was when last followed
    float m_baseFieldOfView = -1;
    bool m_snap = true;
    float m_shake = 0;        ///< strength of the shake under way, 0..1
    double m_shakeStart = -1; ///< s of game time it started
};

} // namespace vehiclekit
