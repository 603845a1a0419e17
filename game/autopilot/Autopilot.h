#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Component.h"

namespace engine {
class Scrollbar;
}
namespace physics {
class Rigidbody;
}
namespace vehiclekit {
class VehicleController;
}

namespace game {

class RouteDriver;
struct LevelLayout;
struct CarState;
class TrackLevel;

/// Drives the player car (the active object tagged "Player") along the active level's route, through the
/// controls a player uses: it holds the named controls "throttle", "brake", "steer" and "handbrake" as the
/// keyboard does and moves the gear lever. It runs while `engaged` is true or the control "autopilot" is 1,
/// brings the car from the start to a stop inside the finish bay and holds it there while the parking bar
/// fills. A car that stands far from the course (in the garage) is left alone, and so are the controls, until
/// it is put at the start. While the game holds the car (the start, a reset, the helicopter from the hook to
/// the release) it leaves the car alone, and finds it on the route again wherever it is let go. A car that
/// falls off the course is put back through `onFall` (the gameplay controller's Reset); while the revive offer is
/// open it lets go and waits for the offer to close, paying nothing; a driver that cannot get on
/// writes why to the debug log ("Autopilot gives up: ...") and lets go of the controls.
class Autopilot : public engine::Component {
public:
    bool engaged = false;
    engine::Ref<engine::Scrollbar> gearsl; ///< the gear lever: 0 drive, 0.5 neutral, 1 reverse
    engine::ActionBinding onFall;          ///< puts the car back at its respawn point

    // Read by tests and the HUD.
    bool arrived = false; ///< the car stands still inside the finish bay
    bool gaveUp = false;
    int resets = 0;           ///< times it asked for the car to be put back
    float progress = 0;       ///< m along the route
    float seconds = 0;        ///< s of game time from the drive's first step to the stop in the bay (or now)
    float longestStall = 0;   ///< s: the longest the car went without getting further along the route
    float longestStallAt = 0; ///< m along the route where it was then
    std::string doing;        ///< what the driver is doing: "driving at 84 km/h (planned 90)", "parked", ...

    Autopilot();
    ~Autopilot() override;

    /// Drives the active level afresh from wherever the car stands (after it was put on the start again).
    void Restart();

    static void reflect(engine::TypeBuilder<Autopilot>& t);

protected:
    void onFixedUpdate() override;
    void onDisable() override;

private:
    bool on() const;
    /// Whether the revive offer is open over the drive (its countdown running).
    bool reviveOfferOpen() const;
    bool findLevel();
    void drive(physics::Rigidbody& body, vehiclekit::VehicleController& car);
    void shiftTo(float lever);
    /// "at X,Y,Z, 238 m along the route (levels/NAME.lvl line 19)", for the log.
    std::string where(const CarState& car) const;
    void letGo();
    void once(const std::string& line);

    engine::Ref<TrackLevel> m_level;
    int m_revision = 0;                          ///< the level's revision the driver drives
    std::shared_ptr<const LevelLayout> m_layout; ///< what the driver's route belongs to
    std::unique_ptr<RouteDriver> m_driver;
    bool m_holding = false; ///< it holds the controls now
    std::string m_lastNote; ///< the last debug line written, so a lasting condition is written once
};

} // namespace game
