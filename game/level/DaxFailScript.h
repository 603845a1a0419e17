#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class World;
} // namespace engine

namespace game {

class VelPlayUI;

/// A fail zone (a trigger volume below or beside the track) and the revive offer it owns. Falls are counted
/// per scene on the gameplay controller: the first only puts the car back at the respawn point, the second
/// and third open the revive offer (a five-step countdown during which 30 or 60 coins buy a revive), the
/// fourth fails the level. The player car's rules reach the offer through `DaxFailScript.inst`.
///
/// A level may carry any number of fail zones, and the scene keeps one more on a scene-level object for the
/// revive panel's buttons; every reference is a fixed scene path, so copies on level pieces behave alike.
/// Only one instance advances the revive countdown per frame, however many are active. The routines that
/// open the offer and the fail panel, and the fall counter's delayed steps, run on the gameplay
/// controller's object, which lives until the scene ends: hiding a fail zone never cuts them short.
class DaxFailScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> FailPanel;   ///< the level-failed panel
    engine::Ref<engine::GameObject> drivepanel;  ///< the driving controls
    engine::Ref<engine::GameObject> drivecam;    ///< carries the chase camera
    engine::Ref<engine::GameObject> revivePanel; ///< the revive offer
    engine::Ref<engine::Image> revivefill;       ///< countdown fill, 0..1
    float Speed = 0.075f;                        ///< countdown speed: the fill grows Speed × 0.25 per second

    /// Set by an automatic level fail and by every paid revive: while set, an expiring countdown starts again
    /// instead of failing the level. Cleared when the gameplay scene loads.
    static bool failbool;
    /// The instance that became active last.
    static engine::Ref<DaxFailScript> inst;
    /// The instance that ran its first frame last.
    static engine::Ref<DaxFailScript> instance;

    /// 0: revive for 30 coins; 1: revive for 60 coins (strictly more than the price is needed).
    void revivefunctionality(int i);
    /// Gives up: fails the level.
    void failcall();
    /// Puts the car back and closes the offer without payment, re-arming the car's health rule.
    void rewardSuccessfull();
    /// Closes both panels, restores the controls, camera and sound, and puts the car back.
    void revider();
    /// Opens the revive offer after 0.5 s of real time.
    void revivefun();
    /// Shows the level-failed panel after 1 s of real time and reports the failure once.
    void levelFail();

    static void reflect(engine::TypeBuilder<DaxFailScript>& t);

protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(const engine::Contact& c) override;

private:
    /// The fall counter becomes count + 1 after 2 s of game time.
    void countFallLater(VelPlayUI& ui, int count);
    /// The countdown may run again 2 s of game time after a paid revive.
    void sliderOnLater(VelPlayUI& ui);
    void fallAgain(int count);
    void advanceCountdown();
    void payRevive(int price, bool firstOffer);
    /// Where the routines and delayed calls run: the gameplay controller, else this component.
    engine::Component& host();
    void setCamera(bool on);

    /// The frame whose countdown step has run, per world: one step a frame across all instances.
    static const engine::World* s_countdownWorld;
    static std::uint64_t s_countdownFrame;
    bool m_reportedNoFill = false;
};

} // namespace game
