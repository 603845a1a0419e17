#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace vehiclekit {

class VehicleController;

/// A car's sounds, on its root object beside its VehicleController: the engine's note, the tyres' squeal and
/// the thump of a hard impact. Each is an AudioSource the scene gives it (best on the car's own objects, so
/// they go quiet with the car); this sets what they play and the front end plays them, under the global
/// volume and pause. Every physics step:
/// - `engine` plays the car's own note: its pitch is notePitch, which the VehicleController's pitch scale
///   for the revs multiplies (tuneEngineNote), when it plays the "engine" clip.
/// - `skid` squeals while a tyre on the road slides (VehicleWheel::slip of the fastest): silent up to
///   skidFrom, rising to skidVolume at skidFull, and a little higher the harder it slides; it stops once the
///   tyres grip again, and while the car is held (not driving).
/// - `impact` fires its clip once when the body strikes something, as loud as the velocity change of that
///   step beyond gravity, and when the car lands on its wheels after a jump, as loud as its speed towards
///   the ground along the car's own up axis (a landing on a slope that matches the flight is soft): silent
///   up to impactFrom, full at impactFull, at most one thump every 0.15 s.
class VehicleSounds : public engine::Component {
public:
    engine::Ref<engine::AudioSource> engine; ///< the engine's looped clip
    engine::Ref<engine::AudioSource> skid;   ///< the tyres' looped squeal; its volume, pitch and play are set here
    engine::Ref<engine::AudioSource> impact; ///< its clip is fired as the thump, at its volume × the loudness

    float notePitch = 1;     ///< the engine's note against the clip's own: above 1 a small engine, below a big one
    float skidFrom = 2.5f;   ///< m/s of tyre slide where the squeal starts
    float skidFull = 9;      ///< m/s of tyre slide at full squeal
    float skidVolume = 0.6f; ///< the squeal's volume at full slide, 0..1
    float impactFrom = 2.5f; ///< m/s of impact speed below which nothing is heard
    float impactFull = 14;   ///< m/s of impact speed at full loudness

    /// Read: the tyres' squeal now (0..1), and the speed of the last impact or landing, heard or not (m/s).
    float squeal = 0;
    float lastImpact = 0;

    static void reflect(engine::TypeBuilder<VehicleSounds>& t);

protected:
    void onEnable() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const engine::Contact& c) override;

private:
    void tuneSkid(float slide, float seconds);
    void hearLanding(const VehicleController& car, float seconds);
    void thump(float speed);

    engine::Ref<VehicleController> m_car;
    engine::Vec3 m_before{0}; ///< m/s: the body's velocity before this step
    bool m_sampled = false;   ///< m_before was taken before this step from a car that drives
    float m_airborne = 0;     ///< s with no wheel on the ground
    float m_sinceThump = 1;   ///< s since the last thump
};

} // namespace vehiclekit
