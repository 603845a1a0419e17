#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Image;
class Slider;
} // namespace engine

namespace game {

/// The player car's record and its contact rules, on the root object of every drivable car (tagged
/// "Player", beside its Rigidbody, VehicleController, rotationset and HandleTyreGrip). The revive offer
/// re-arms the health fields and the parking bay's sensors write the four side flags.
///
/// The rules (player_CarRules.cpp): the level's top speed on the first frame in a scene with a gameplay
/// controller (Mega Ramps and Impossible Tracks from `speed` and `speed1`, Deadly Tracks keeps the car's
/// own; as the gameplay set-up, a mode of no kind takes Mega Ramps' table and a level past a table's end
/// its last entry, each with a debug line); the revive offer once the health
/// bar falls to 1 or below, once per arming; the slow-motion stunt volumes ("stunton", "stuntoff") and the
/// grip zones ("grip", "lose"); the parking fill while the car stays in the bay ("Finish") with all four
/// sensors in, one stay report of each of the car's colliders the bay hears adding 0.001, complete above 1
/// (just over 20 s with one report a step); hurdles ("hurderl") that cost a life each and fail the level
/// when none is left, inert for 5 s after a hit; pins ("pin") that lose their box collider when hit.
///
/// A volume hidden by an earlier report of the same step (the bay once parking completes) is not counted
/// again by the reports of the car's other colliders.
class player_Car : public engine::Component {
public:
    static constexpr float kFullHealth = 30;

    /// The car object activated last; nothing clears it.
    static engine::Ref<player_Car> inst;

    engine::Ref<engine::Slider> carhealth; ///< the health bar; 30 on activation
    bool OTP = true;                       ///< the revive offer is armed; false once it has been started
    std::vector<int> speed;                ///< km/h top speed per Mega Ramps level, by level number
    std::vector<int> speed1;               ///< km/h top speed per Impossible Tracks level, bonus level included
    engine::Ref<engine::Camera> anicam;    ///< the stunt camera of the slow-motion volumes
    engine::Ref<engine::Camera> orgcam;    ///< the normal driving camera
    // The parking sensors: true while that side of the car is inside the parking bay.
    bool front = false;
    bool back = false;
    bool right = false;
    bool left = false;
    float parkingimage = 0;                   ///< parking progress: 0 when not parked, complete above 1
    engine::Ref<engine::Image> parkingimage1; ///< its fill shows parkingimage
    engine::Ref<engine::Image> parkingimage2; ///< enabled while all four sensors are true

    static void reflect(engine::TypeBuilder<player_Car>& t);

protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onTriggerStay(const engine::Contact& c) override;
    void onCollisionEnter(const engine::Contact& c) override;

private:
    void setLevelTopSpeed();
    void switchStuntCamera(bool stunt);
    void setTyreGrip(bool on);
    void parkingStep(engine::GameObject& bay);
    void parked(engine::GameObject& bay);
    void hurdleHit(engine::GameObject& hurdle);
    void showLives(int lives);
    void pinHit(const engine::Contact& c);
    engine::Routine tagback(engine::Ref<engine::GameObject> hurdle);
};

} // namespace game
