// The player car's contact rules: the level's top speed, the revive offer of a wrecked car, the stunt
// volumes and grip zones, the parking fill in the finish bay, hurdles with their lives, and pins.
#include <algorithm>
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/level/DaxFailScript.h"
#include "game/level/DaxParkingbarScrip.h"
#include "game/setpieces/hand2.h"
#include "game/vehicle/HandleTyreGrip.h"
#include "game/vehicle/player_Car.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"

namespace game {

namespace {
constexpr float kStuntTimeScale = 0.4f;
constexpr float kWreckedHealth = 1;   ///< the revive offer opens at this health or below
constexpr float kParkingSeconds = 20; ///< s of stay reports, one a step, that fill the bar
constexpr float kParkedDrag = 10;     ///< 1/s: holds the car in the bay
constexpr double kHurdleInert = 5;    ///< s of game time a hurdle is harmless after a hit
constexpr const char* kHurdleTag = "hurderl";

/// The other side of a contact is still in play: not hidden by an earlier report of the same step.
bool stillThere(const engine::Contact& c) { return c.otherObject && c.otherObject->activeInHierarchy(); }

void enable(const engine::Ref<engine::Camera>& camera, bool on) {
    if (camera) camera->setEnabled(on);
}
} // namespace

void player_Car::onStart() { setLevelTopSpeed(); }

void player_Car::setLevelTopSpeed() {
    if (!VelPlayUI::inst) return; // no level is played here (a showroom, the proving ground)
    const int mode = read(world().store(), Keys::mode);
    if (mode == 2) return; // Deadly Tracks: the car's own top speed
    // Any other mode plays Mega Ramps (see VelPlayUI), so it takes that table.
    const std::vector<int>& speeds = mode == 1 ? speed1 : speed;
    const int stored = read(world().store(), Keys::level_number);
    auto* car = gameObject().getComponent<vehiclekit::VehicleController>();
    if (!car || speeds.empty()) {
        world().log().debug(describe() + ": no top speed for level " + std::to_string(stored) + " of mode " +
                            std::to_string(mode) + (car ? "" : " (no VehicleController)") + "; the car keeps its own");
        return;
    }
    // The set-up plays the last level for a stored level past the end, so the car takes that level's speed.
    const int level = std::clamp(stored, 0, static_cast<int>(speeds.size()) - 1);
    if (level != stored)
        world().log().debug(describe() + ": no top speed for level " + std::to_string(stored) + " of mode " +
                            std::to_string(mode) + "; level " + std::to_string(level) + "'s instead");
    car->topSpeed = static_cast<float>(speeds[static_cast<std::size_t>(level)]);
}

void player_Car::onUpdate() {
    if (!carhealth || carhealth->value() > kWreckedHealth || !OTP) return;
    OTP = false;
    if (DaxFailScript::inst) DaxFailScript::inst->revivefun();
    else world().log().debug(describe() + ": the car is wrecked but no fail zone is active; no revive offer");
}

void player_Car::onTriggerEnter(const engine::Contact& c) {
    if (!stillThere(c)) return;
    const engine::GameObject& volume = *c.otherObject;
    if (volume.compareTag("stunton")) {
        switchStuntCamera(true);
        world().time().setTimeScale(kStuntTimeScale);
    }
    if (volume.compareTag("stuntoff")) {
        world().time().setTimeScale(1);
        switchStuntCamera(false);
    }
    if (volume.compareTag("lose")) setTyreGrip(false);
    if (volume.compareTag("grip")) setTyreGrip(true);
}

void player_Car::switchStuntCamera(bool stunt) {
    enable(anicam, stunt);
    enable(orgcam, !stunt);
}

void player_Car::setTyreGrip(bool on) {
    if (auto* grip = gameObject().getComponent<HandleTyreGrip>()) grip->setEnabled(on);
    else world().log().debug(describe() + ": no HandleTyreGrip on the car; grip zone skipped");
}

void player_Car::onTriggerStay(const engine::Contact& c) {
    if (stillThere(c) && c.otherObject->compareTag("Finish")) parkingStep(*c.otherObject);
}

void player_Car::parkingStep(engine::GameObject& bay) {
    if (!(front && back && left && right)) { // out of place: the fill starts again from zero
        if (parkingimage2) parkingimage2->setEnabled(false);
        parkingimage = 0;
        if (parkingimage1) parkingimage1->setFillAmount(0);
        return;
    }
    if (parkingimage2) parkingimage2->setEnabled(true);
    parkingimage += world().time().deltaTime() / kParkingSeconds;
    if (parkingimage1) parkingimage1->setFillAmount(parkingimage);
    if (auto* body = gameObject().getComponent<physics::Rigidbody>()) body->setDrag(kParkedDrag);
    if (VelPlayUI::inst) refs::setActive(VelPlayUI::inst->controlbtns, false);
    if (parkingimage > 1) parked(bay);
}

void player_Car::parked(engine::GameObject& bay) {
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (ui && ui->outcome() != DriveOutcome::Running) {
        world().log().debug(describe() + ": parked, but the drive has " + outcomeName(ui->outcome()));
    } else {
        if (ui) ui->cointwin();
        if (hand2::instance) hand2::instance->park();
        if (DaxParkingbarScrip::inst) DaxParkingbarScrip::inst->completecond();
        else world().log().debug(describe() + ": parked, but no DaxParkingbarScrip is active to complete the level");
    }
    bay.setActive(false); // ends the stay: the parking completes once
}

void player_Car::onCollisionEnter(const engine::Contact& c) {
    if (!c.otherObject) return;
    if (c.otherObject->compareTag(kHurdleTag)) hurdleHit(*c.otherObject);
    if (c.otherObject->compareTag("pin")) pinHit(c);
}

void player_Car::hurdleHit(engine::GameObject& hurdle) {
    hurdle.setTag("Untagged");
    if (VelPlayUI* ui = VelPlayUI::inst.get()) {
        if (ui->lives == 0) {
            if (DaxFailScript::inst) DaxFailScript::inst->levelFail();
            else world().log().debug(describe() + ": no lives left but no fail zone is active; level not failed");
        } else if (ui->lives >= 1) {
            showLives(--ui->lives);
        }
    } else {
        world().log().debug(describe() + ": hit a hurdle outside the gameplay scene; no lives to lose");
    }
    startRoutine(tagback(&hurdle));
}

void player_Car::showLives(int lives) {
    VelPlayUI& ui = *VelPlayUI::inst;
    refs::setText(ui.livestxt, std::to_string(lives));
    if (lives <= 2) refs::setActive(ui.stars3, false);
    if (lives <= 1) refs::setActive(ui.stars2, false);
    if (lives <= 0) refs::setActive(ui.stars1, false);
}

engine::Routine player_Car::tagback(engine::Ref<engine::GameObject> hurdle) {
    co_await engine::waitSeconds(kHurdleInert);
    if (hurdle) hurdle->setTag(kHurdleTag);
}

void player_Car::pinHit(const engine::Contact& c) {
    auto* box = c.otherObject->getComponent<physics::BoxCollider>();
    if (!box && c.otherBody) box = c.otherBody->gameObject().getComponent<physics::BoxCollider>();
    if (box) box->setEnabled(false);
    else world().log().debug(describe() + ": the pin " + c.otherObject->path() + " has no BoxCollider to disable");
}

} // namespace game
