#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
}

namespace vehiclekit {
class VehicleController;
}

namespace game {

/// The particles a car throws off as it drives, on its root object beside its VehicleController; the car
/// builders give every car its emitters. Every physics step while the car drives:
/// - each of `smoke` (one at each wheel's contact, in the wheels' order) streams while its wheel is on
///   the road and slides faster than skidFrom, or while the car brakes harder than brakeFrom;
/// - `sparks` bursts when the body strikes something at more than sparksFrom, or lands from a jump
///   faster than that towards the ground;
/// - `flame` (at the exhausts) burns while a NOS pickup boosts this car.
/// A landing from a jump faster than landingFrom is counted in `landings` with its speed in `landing`, and
/// shakes the chase cameras that follow the car, the harder the landing the more.
/// The emitters run in game time with their own random numbers, so headless runs repeat exactly.
class CarEffects : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> smoke;
    engine::Ref<engine::ParticleEmitter> sparks;
    engine::Ref<engine::ParticleEmitter> flame;
    float skidFrom = 3;    ///< m/s of tyre slide where the smoke starts
    float brakeFrom = 7;   ///< m/s² of slowing down (above 20 km/h) where the tyres smoke
    float sparksFrom = 6;  ///< m/s of impact speed where sparks fly
    float landingFrom = 3; ///< m/s towards the ground where a landing counts

    /// Read: the last landing's speed towards the ground (m/s), how many there were, whether the NOS burns.
    float landing = 0;
    int landings = 0;
    bool boosting = false;

    static void reflect(engine::TypeBuilder<CarEffects>& t);

protected:
    void onEnable() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Contact& c) override;

private:
    void smokeTyres(const vehiclekit::VehicleController& car, float seconds);
    void watchLanding(const vehiclekit::VehicleController& car, float seconds);
    bool boostedNow() const;
    void shakeCameras(float strength);
    void stopAll();

    engine::Ref<vehiclekit::VehicleController> m_car;
    engine::Vec3 m_before{0}; ///< m/s: the body's velocity before this step
    bool m_sampled = false;
    float m_airborne = 0; ///< s with no wheel on the ground
};

} // namespace game
