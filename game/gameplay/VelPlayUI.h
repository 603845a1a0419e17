#pragma once
#include <deque>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/gameplay/DriveOutcome.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Scrollbar;
class Text;
} // namespace engine

namespace physics {
class Rigidbody;
}

namespace vehiclekit {
class GearButton;
}

namespace game {

/// The controller of the gameplay scene "VelPlayMenu": level set-up, the garage, the start of a drive and
/// the resets; the HUD and the level end are further operations of the same class. One instance lives in
/// the scene and registers itself as `inst`, through which every level object reaches it.
///
/// The scene fills every field once. Sources by duty: the field table in VelPlayUI.cpp, creation, first
/// frame and level activation in VelPlayUISetup.cpp, the start of a drive and the resets in
/// VelPlayUIStart.cpp, the garage in VelPlayUIGarage.cpp, the HUD and the bonus countdown in VelPlayUIHud.cpp,
/// the coin labels and pay-ins in VelPlayUICoins.cpp, the ways out of a level in VelPlayUILevelEnd.cpp and the
/// drive's outcome in VelPlayUIOutcome.cpp.
///
/// Stored values outside their ranges never index past an array: a mode other than 0..2 plays Mega Ramps,
/// a level past the last regular one plays the last (Impossible Tracks' bonus level is played only through
/// "bonus_level"), and a stored car that is out of range or not owned gives car 0.
class VelPlayUI : public engine::Component {
public:
    // Cars and the garage.
    std::vector<engine::Ref<engine::GameObject>> CarModle; ///< the cars by car index, 0..26
    int ModleNum = 0;                                      ///< the car shown, and after selection driven
    std::vector<engine::Ref<engine::GameObject>> speeds;   ///< one stat display per car, shown with its car
    engine::Ref<engine::GameObject> garage;                ///< the garage's surroundings
    engine::Ref<engine::GameObject> CarSelectionPanel;     ///< the garage panel
    engine::Ref<engine::GameObject> carscam;               ///< the garage camera
    engine::Ref<engine::GameObject> buybtn, Selectbtn, LockImage, PurchasedText, LowCashText;
    engine::Ref<engine::Text> CashRequired; ///< the shown car's price label
    engine::Ref<engine::Text> cash;         ///< the balance in the garage: a blank, then the coins

    // Driving.
    engine::Ref<engine::GameObject> DrivePanel;  ///< the on-screen driving controls
    engine::Ref<engine::GameObject> PausePanel;  ///< the pause panel
    engine::Ref<engine::GameObject> drivecam;    ///< the chase camera's object, with its VehicleCamera
    engine::Ref<engine::GameObject> controlbtns; ///< controls hidden when driving starts and at the finish
    engine::Ref<engine::GameObject> startpanel;  ///< shown when the slow-motion start ends
    engine::Ref<engine::GameObject> city;        ///< the surroundings of a drive, shown on selection

    // Levels.
    std::vector<engine::Ref<engine::GameObject>> levels;  ///< Mega Ramps, 15
    std::vector<engine::Ref<engine::GameObject>> levels2; ///< Impossible Tracks, 15 and the bonus level at 15
    std::vector<engine::Ref<engine::GameObject>> levels3; ///< Deadly Tracks, 15
    engine::Ref<engine::GameObject> MegarmpGO, imposibleGO, DeadlyGo; ///< the shared scenery of each mode
    engine::Ref<engine::GameObject> bbase;    ///< the Mega Ramps base, moved up or down on some levels
    engine::Ref<engine::GameObject> wateredd; ///< water hidden on Impossible Tracks level 5
    bool levelset = false;                    ///< the scene plays `levelnumber`, whatever the menu stored
    int levelnumber = 0;
    engine::Ref<engine::GameObject> baloonset;      ///< the start point
    engine::Ref<engine::GameObject> dummy;          ///< the checkpoint respawn point
    engine::Ref<engine::GameObject> dummypnt4reset; ///< the reset point
    engine::Ref<vehiclekit::GearButton> gear1;      ///< the on-screen gear control reading `gearsl`
    engine::Ref<engine::Scrollbar> gearsl;          ///< the gear lever: 0 drive, 0.5 neutral, 1 reverse

    // HUD.
    float timer = 60; ///< s left of the bonus-level countdown
    bool timerbool = false;
    bool bonuswin = false;
    engine::Ref<engine::Text> timertxt;
    engine::Ref<engine::GameObject> timerimage, bonusins;
    engine::Ref<engine::AudioSource> timersound;
    std::vector<engine::Ref<engine::GameObject>> speedtest;
    engine::Ref<engine::Animator> uianim; ///< the toggled HUD panel, parameter "Open"
    engine::Ref<engine::Image> fill;      ///< the revive fill image
    bool filamou = false;
    bool rslider = false;
    engine::Ref<engine::GameObject> gpsound, addloading;
    engine::Ref<engine::Text> coins, coinsfinal;

    // Level end.
    engine::Ref<engine::Text> timebonus, totalbonus, earnedcoins;
    int timerbonusvalue = 0;
    engine::Ref<engine::Text> t1, t2; ///< the double-coins labels
    engine::Ref<engine::AudioSource> music;

    // Falls, revive and lives.
    int fail = 0; ///< fall count, 0..3
    engine::Ref<engine::GameObject> revie1, revie2;
    engine::Ref<engine::Text> revievetxt;
    int lives = 3;
    engine::Ref<engine::Text> livestxt;
    engine::Ref<engine::GameObject> stars1, stars2, stars3;
    engine::Ref<engine::GameObject> blackpanel;

    // Water driving.
    engine::Ref<engine::GameObject> waterproday; ///< the water surface
    engine::Ref<engine::GameObject> race, left, right, gear;
    engine::Ref<engine::Image> brake1, left1, right1;

    /// The live gameplay controller (set when it is created); none outside the gameplay scene.
    static engine::Ref<VelPlayUI> inst;
    /// True after Next, false after Home: a menu that starts while it is set opens at the level list
    /// of the stored mode. Not stored; lives as long as the process.
    static bool isnextClick;
    /// Whether the toggled HUD panel was last opened; a scene load does not reset it.
    static bool tfunction;
    /// The car last selected; nothing reads it.
    static int modnum;

    // Level set-up.
    void MegaRampsLvls();
    void ImposibleTrackslvls();
    void deadlytrackslvl();
    void checkpointfinder();

    /// m below the respawn point (`dummy`, `dummypnt4reset`) that Reset and Resetorg put the car.
    static constexpr float kResetDrop = 0.7f;

    // The start of a drive and the resets.
    void ModleSelctionBtn();
    void baloonsetpos();
    void baloonsetpos1();
    void timereset();
    void release();
    void carunlock();
    void Reset();
    void Resetorg();
    void stuntscripton();
    void gearset();

    // Garage.
    void NextModleBtn();
    void PreviousModleBtn();
    void buyCars();

    // HUD and controls.
    void setspeedon();
    void bonus_level();
    void bonusoff();
    void gearreverse();
    void gearset_delay();
    void OnPause();
    void OnResume();
    void toglee();
    void startgpsound();
    void loadinghide();

    // Coins of the drive and the completion panel's pay-ins.
    void cointextupdate();
    void cointwin();
    void coinsearnedadd();
    void cashupdate();
    /// Whether cointwin has filled the completion panel in this drive.
    bool coinsTallied() const { return m_coinsTallied; }

    // Ways out of a level.
    void winsounncaroff();
    void OnNext();
    void onnextscenecall();
    void OnRestart();
    void OnCompleteRestart();
    void OnHome();

    /// The drive's outcome (see DriveOutcome.h). Every path that ends a drive claims it first: completeDrive()
    /// and failDrive() move a running drive to Completed or Failed and return true; once the drive has an
    /// outcome they change nothing and return false, so the first outcome wins and is reported once.
    DriveOutcome outcome() const { return m_outcome; }
    bool completeDrive();
    bool failDrive();

    static void reflect(engine::TypeBuilder<VelPlayUI>& t);

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

private:
    // Set-up.
    int storedMode() const;
    int storedLevel() const;
    int storedCar() const;
    bool isOwned(int car) const;
    void moveBaseFor(int level);

    // The current car and its parts; null (with a debug line) when the scene has none at ModleNum.
    engine::GameObject* currentCar();
    physics::Rigidbody* currentBody();
    void placeAt(const engine::Ref<engine::GameObject>& point, float drop, const char* pointName);
    /// Puts every car in neutral, where the lever stands when the scene starts.
    void startInNeutral();

    /// A new drive: no outcome yet, and the revive latch of an earlier level cleared.
    void startDrive();

    // HUD.
    void holdReviveFill();
    void runCountdown();
    engine::Routine gp();
    engine::Routine loadinghideRoutine();

    // Level end.
    /// True when the stored level is past the mode's last and no bonus level is due: the mode is finished.
    bool modeFinished() const;
    void backToLevelList();

    // Garage.
    void CarCheck();
    void textoff();
    engine::Routine NextCar();
    engine::Routine PreviousCar();
    void showCar(int car, bool shown);
    void pressNext();
    void pressPrevious();
    void finishNextCar();
    void finishPreviousCar();
    void runQueuedPresses();
    /// Lands every browse step still waiting, at once; true when one did.
    bool settleGarage();
    /// False (with a debug line) when a press that came before a step landed finds its button gone.
    bool pressStillThere(const engine::Ref<engine::GameObject>& button, const char* operation);

    // A Next or Previous step that waits, and the presses that came while it waited (+1 Next, -1 Previous),
    // played one after another so that every press moves one car.
    engine::RoutineId m_browsing = 0;
    int m_browsingStep = 0;
    std::deque<int> m_queuedPresses;

    DriveOutcome m_outcome = DriveOutcome::Running;
    bool m_coinsTallied = false;
};

} // namespace game
