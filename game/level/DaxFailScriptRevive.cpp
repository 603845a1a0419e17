// The revive offer: the two paid revives, the free one, giving up, and the routines that open the offer and
// the level-failed panel. Both routines wait in real time, so they finish while play is slowed, and run on
// the gameplay controller's object (see DaxFailScript::host).
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/SoundRule.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/level/DaxFailScript.h"
#include "game/services/CustomAnalytics.h"
#include "game/vehicle/player_Car.h"
#include "vehiclekit/VehicleCamera.h"

namespace game {

namespace {
constexpr double kOfferAfter = 0.5;     ///< s of real time from the fall to the offer
constexpr double kFailPanelAfter = 1;   ///< s of real time from the fail to its panel
constexpr double kCountdownBlocked = 2; ///< s of game time after a paid revive
constexpr int kCheapRevive = 30;
constexpr int kDearRevive = 60;

bool driveRunning() { return !VelPlayUI::inst || VelPlayUI::inst->outcome() == DriveOutcome::Running; }

// The routines hold their own references and the world, not the fail zone that started them.
engine::Routine openOffer(engine::World& world, engine::Ref<engine::GameObject> revivePanel) {
    world.audio().volume = 0;
    co_await engine::waitRealtime(kOfferAfter);
    if (!driveRunning()) co_return; // the level ended meanwhile: no offer over its panel
    refs::setActive(revivePanel, true);
    if (VelPlayUI::inst) VelPlayUI::inst->rslider = true;
}

engine::Routine showFailPanel(engine::World& world, engine::Ref<engine::GameObject> revivePanel,
                              engine::Ref<engine::GameObject> failPanel) {
    co_await engine::waitRealtime(kFailPanelAfter);
    refs::setActive(revivePanel, false);
    refs::setActive(failPanel, true);
    const engine::SettingsStore& store = world.store();
    const int mode = read(store, Keys::mode);
    if (mode >= 0 && mode <= 2)
        CustomAnalytics::logLevelStarted("Fail", std::to_string(read(store, Keys::level_number) + 1));
}
} // namespace

void DaxFailScript::revivefun() {
    if (!driveRunning()) {
        world().log().debug(describe() + ": the drive is over; no revive offer");
        return;
    }
    host().startRoutine(openOffer(world(), revivePanel));
}

void DaxFailScript::levelFail() {
    if (VelPlayUI::inst && !VelPlayUI::inst->failDrive()) return; // the first outcome stands
    host().startRoutine(showFailPanel(world(), revivePanel, FailPanel));
}

void DaxFailScript::failcall() {
    levelFail();
    if (revivefill) revivefill->setFillAmount(0);
}

void DaxFailScript::revivefunctionality(int i) {
    if (i != 0 && i != 1) return;
    if (!driveRunning()) {
        world().log().debug(describe() + ": the drive is over; no revive");
        return;
    }
    const int price = i == 0 ? kCheapRevive : kDearRevive;
    if (read(world().store(), Keys::coinsearned) > price) {
        payRevive(price, i == 0);
        return;
    }
    levelFail(); // too few coins: the offer ends in the fail panel, without a message
    if (revivefill) revivefill->setFillAmount(0);
}

void DaxFailScript::payRevive(int price, bool firstOffer) {
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (ui) {
        ui->rslider = false;
        ui->filamou = true;
        sliderOnLater(*ui);
    }
    world().log().debug("reviewd");
    if (firstOffer) world().time().setTimeScale(1);
    (instance ? *instance : *this).revider();
    engine::SettingsStore& store = world().store();
    write(store, Keys::coinsearned, read(store, Keys::coinsearned) - price);
    if (ui && firstOffer) { // the next offer asks the dearer price
        refs::setActive(ui->revie1, false);
        refs::setActive(ui->revie2, true);
    }
    rewardSuccessfull();
    if (revivefill) revivefill->setFillAmount(0);
    refs::setActive(drivepanel, true);
    setCamera(true);
    world().audio().volume = gameplayVolume(store);
    failbool = true;
}

void DaxFailScript::sliderOnLater(VelPlayUI& ui) {
    engine::Ref<VelPlayUI> controller(&ui);
    ui.invoke("slideron", kCountdownBlocked, [controller] {
        if (controller) controller->filamou = false;
    });
}

void DaxFailScript::rewardSuccessfull() {
    if (VelPlayUI::inst) VelPlayUI::inst->rslider = false;
    if (revivefill) revivefill->setFillAmount(0);
    if (player_Car* car = player_Car::inst.get()) {
        car->OTP = true; // the health rule may open the offer again
        if (car->carhealth) car->carhealth->setValue(player_Car::kFullHealth);
    } else {
        world().log().debug(describe() + ": no player car; its health is not refilled");
    }
    revider();
}

void DaxFailScript::revider() {
    refs::setActive(revivePanel, false);
    refs::setActive(FailPanel, false);
    refs::setActive(drivepanel, true);
    setCamera(true);
    world().audio().volume = gameplayVolume(world().store()); // a muted game stays muted
    if (VelPlayUI::inst) VelPlayUI::inst->Reset();
}

void DaxFailScript::setCamera(bool on) {
    auto* camera = drivecam ? drivecam->getComponent<vehiclekit::VehicleCamera>() : nullptr;
    if (camera) camera->setEnabled(on);
    else world().log().debug(describe() + ": no VehicleCamera on drivecam; the camera stays as it is");
}

} // namespace game
