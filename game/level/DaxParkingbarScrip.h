#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Slider;
} // namespace engine

namespace game {

/// The level's completion: hides the driving controls, fills the three score bars of the points panel one
/// after another, then shows the level-complete panel, advances the stored level (or marks the bonus level
/// played), raises the mode's unlock counter, hides the car and silences the music, and reports the
/// success. Everything completes the level through `DaxParkingbarScrip.inst->completecond()`: the parking
/// rule, the bonus countdown, and a "Player" collider entering this object's own trigger volume, if it has one.
///
/// Place it on an object that stays active until the completion panel shows (a finish line of the level,
/// or a scene-level object), never on the parking bay, which the parking rule hides right after the call:
/// the score bars and the completion routine stop with their object. Its panel references are fixed scene
/// paths, so a copy on a level piece works like the original.
class DaxParkingbarScrip : public engine::Component {
public:
    engine::Ref<engine::GameObject> ParkingBar;    ///< hidden when a collider leaves the trigger volume
    engine::Ref<engine::GameObject> CompletePanel; ///< the level-complete panel
    engine::Ref<engine::GameObject> drivepanel;    ///< the driving controls
    engine::Ref<engine::GameObject> PointsPanel;   ///< holds the three score bars
    engine::Ref<engine::Slider> PBar;              ///< parking progress; back to 0 when a collider leaves
    engine::Ref<engine::Slider> TimeSlider;        ///< first score bar; its maximum must reach 100
    engine::Ref<engine::Slider> BonusSlider;       ///< third score bar; its maximum must reach 49
    engine::Ref<engine::Slider> StuntsSlider;      ///< second score bar; its maximum must reach 149
    bool unlockL = true;                           ///< the stored progress of this completion has not been written yet
    bool bslider = false;
    bool tslider = false;
    bool sslider = false;
    engine::Ref<engine::Animator> anim; ///< "Paint" set when a collider leaves the trigger volume
    int Timer = 0;                      ///< target of the time bar, 20..100
    int bonuser = 0;                    ///< target of the bonus bar, 10..49
    int stunter = 0;                    ///< target of the stunts bar, 30..149

    /// The live instance: the one that became active last.
    static engine::Ref<DaxParkingbarScrip> inst;

    /// Completes the level. Skipped (with a debug line) once the drive has an outcome: a failed level stays
    /// failed, and a completed one is not completed twice.
    void completecond();

    static void reflect(engine::TypeBuilder<DaxParkingbarScrip>& t);

protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;

private:
    engine::Routine Ddelay();
    engine::Routine completed();
    /// Adds to a bar toward its target; true once the bar has reached it (a missing bar counts as reached).
    bool fillBar(const engine::Ref<engine::Slider>& bar, int target, const char* name);
    void writeProgress();
};

} // namespace game
