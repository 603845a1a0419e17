#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}
namespace physics {
class Rigidbody;
}
namespace vehiclekit {
class VehicleWheel;
}

namespace game {

/// The stunt controller, on the root object of every drivable car beside player_Car: it keeps a flying car
/// steady and makes it land well, and handles the markers a level puts on the track.
///
/// - Attitude lock (`rigidbodylose`): every frame, after the other per-frame steps, the rotation is frozen
///   while no wheel touches the ground and released when one does (not while the helicopter carries the
///   car, `inheli`). On at a fast "sideon" entry and on leaving "rigidon"; off at "rigidoff", "cameraup"
///   and a side-jump landing.
/// - Grip mode (`gripdown`): every physics step it pushes the car against its sideways skid
///   (tireGrip × 140 N per m/s) and down in proportion to its forward speed (downforce N per m/s), each as a
///   continuous force times the step's length; after more than 0.3 s with no wheel down it pulls the car
///   down with twice its weight instead. A settle count turns it back on two frames after each locked
///   landing, until the count reaches 100.
/// - Side jump ("sideon" above 70 km/h): slow motion at 0.45, the lock on, a landing probe every frame from
///   0.5 s; a wheel down or a collision lands it, and time runs at 1 again 0.8 s later.
/// - Track markers: coins, checkpoints, save points, reset points and the "finish2" hand-over to a parking
///   section (the scene objects "checkpoint_sound_ab" and "CAR_POS" are found by name).
///
/// `instance` names the car being driven: it is set each time a car becomes active (the one shown in the
/// garage is the one selected), and the helicopter drop uses the car's own rotationset.
class rotationset : public engine::Component {
public:
    /// The car that became active last.
    static engine::Ref<rotationset> instance;

    engine::Ref<vehiclekit::VehicleWheel> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
    engine::Ref<physics::Rigidbody> rigid; ///< the car's body; taken from this object on creation
    float tireGrip = 1000;                 ///< sideways grip: N per m/s of skid is tireGrip × 140
    float downforce = 55000;               ///< N per m/s of forward speed, either way
    bool gripdown = false;                 ///< grip mode: the grip forces apply
    bool gripbool = false;                 ///< inside a grip zone: grip mode stays on in the air
    bool rigidbodylose = false;            ///< attitude lock: rotation frozen while airborne
    bool sideonbool = false;               ///< a side jump is in flight
    bool inheli = false;                   ///< hanging from the helicopter: a grounded wheel releases nothing
    float timer = 0;                       ///< settle counter: grows by the time scale each frame
    float airTime = 0;                     ///< s without wheel contact, counted in grip mode
    int tiresOnGround = 0;                 ///< wheels touching ground at the last count
    float xVel = 0;                        ///< m/s sideways, in the car's own frame
    float zVel = 0;                        ///< m/s forward, in the car's own frame
    engine::Ref<engine::AudioSource> coin; ///< the coin pickup sound

    /// The side jump's landing probe: a wheel down ends the jump.
    void sideoffcall();
    /// Time runs at 1 again.
    void booloff();

    static void reflect(engine::TypeBuilder<rotationset>& t);

protected:
    void onCreate() override;
    void onEnable() override;
    void onLateUpdate() override;
    void onFixedUpdate() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;
    void onCollisionEnter(const engine::Contact& c) override;

private:
    // rotationset.cpp: the lock, grip mode and the side jump.
    bool anyWheelGrounded() const;
    void settleCount();
    void countWheels();
    void applyGrip(physics::Rigidbody& body);
    void sideJump();
    void sideJumpLanded();
    void releaseConstraints();
    physics::Rigidbody* body();

    // rotationsetMarkers.cpp: the volumes on the track.
    void pickCoin(engine::GameObject& coinObject);
    void passCheckpoint(engine::GameObject& checkpoint);
    void parkingHandover();
    void driveForParking();
    void playCheckpointSound();

    bool m_reportedNoBody = false;
};

} // namespace game
