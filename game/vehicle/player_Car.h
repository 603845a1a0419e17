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

/// The player car's shared record, on the root object of every drivable car (tagged "Player", beside its
/// Rigidbody and VehicleController). The revive offer re-arms the health fields, the parking bay's sensors
/// write the four side flags, and the car's own rules read and write the rest.
///
/// On its first frame in the gameplay scene the car takes the top speed of the stored level from `speed`
/// (Mega Ramps) or `speed1` (Impossible Tracks); in Deadly Tracks, and in scenes without a gameplay
/// controller, it keeps its own. A stored level past the table's end takes the last entry, as the gameplay
/// set-up then plays the last level.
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
};

} // namespace game
