// The stunt controller's side of the volumes on the track: grip and lock zones, the side jump, coins,
// checkpoints, save points, reset points and the hand-over to a parking section.
#include <string>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/setpieces/hand2.h"
#include "game/vehicle/rotationset.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleSettings.h"

namespace game {

namespace {
// The parking section is driven slowly and precisely.
constexpr float kParkingTopSpeed = 50;         ///< km/h
constexpr float kParkingTorque = 1000;         ///< N·m
constexpr float kParkingRpm = 2000;            ///< rpm
constexpr float kParkingHighSpeedSteerAt = 60; ///< km/h
constexpr float kNeutral = 0.5f;               ///< the gear lever's neutral

void placeAt(const engine::Ref<engine::GameObject>& marker, const engine::GameObject& pose) {
    if (marker) marker->setPositionAndRotation(pose.position(), pose.rotation());
}
} // namespace

void rotationset::onTriggerEnter(const engine::Contact& c) {
    // A volume an earlier report of this step has hidden (a coin the body took first) is gone.
    if (!c.otherObject || !c.otherObject->activeInHierarchy()) return;
    engine::GameObject& volume = *c.otherObject;
    if (volume.compareTag("grip")) gripbool = gripdown = true;
    if (volume.compareTag("rigidoff")) {
        // A car still in the air here (it flew past the landing) must not keep the lock the air put on: held
        // level, it comes down on two wheels and a front-driven car cannot pull away.
        if (!inheli) releaseConstraints();
        rigidbodylose = false;
        gripdown = true;
    }
    if (volume.compareTag("coin")) pickCoin(volume);
    if (volume.compareTag("checkpoint")) passCheckpoint(volume);
    if (volume.compareTag("finish2")) parkingHandover();
    if (volume.compareTag("SavePoint1")) {
        volume.setActive(false);
        playCheckpointSound();
    }
    if (volume.compareTag("reset") && VelPlayUI::inst) placeAt(VelPlayUI::inst->dummypnt4reset, volume);
    if (volume.compareTag("sideon")) sideJump();
    if (volume.compareTag("cameraup")) {
        releaseConstraints();
        rigidbodylose = false;
        gripdown = true;
    }
}

void rotationset::onTriggerExit(const engine::Contact& c) {
    if (!c.otherObject) return;
    if (c.otherObject->compareTag("lose")) gripbool = gripdown = false;
    if (c.otherObject->compareTag("rigidon")) {
        rigidbodylose = true;
        gripdown = false;
    }
}

void rotationset::pickCoin(engine::GameObject& coinObject) {
    coinObject.setActive(false);
    if (coin) coin->play();
    engine::SettingsStore& store = world().store();
    write(store, Keys::coins, addSaturating(read(store, Keys::coins), 1));
    if (VelPlayUI::inst) VelPlayUI::inst->cointextupdate();
}

void rotationset::passCheckpoint(engine::GameObject& checkpoint) {
    if (VelPlayUI::inst) placeAt(VelPlayUI::inst->dummy, checkpoint);
    checkpoint.setActive(false);
    playCheckpointSound();
}

void rotationset::playCheckpointSound() {
    engine::GameObject* holder = world().find("checkpoint_sound_ab");
    auto* sound = holder ? holder->getComponent<engine::AudioSource>() : nullptr;
    if (sound) sound->play();
    else world().log().debug(describe() + ": no active \"checkpoint_sound_ab\" with an AudioSource; no sound");
}

void rotationset::parkingHandover() {
    if (VelPlayUI* ui = VelPlayUI::inst.get()) {
        if (ui->livestxt && ui->livestxt->gameObject().parent()) ui->livestxt->gameObject().parent()->setActive(true);
        refs::setActive(ui->blackpanel, true);
        if (engine::GameObject* start = world().find("CAR_POS")) placeAt(ui->dummy, *start);
        else world().log().debug(describe() + ": no active \"CAR_POS\"; the respawn point stays where it is");
        ui->Reset();
    } else {
        world().log().debug(describe() + ": \"finish2\" outside the gameplay scene; the car stays where it is");
    }
    driveForParking();
    if (VelPlayUI::inst && VelPlayUI::inst->gearsl) VelPlayUI::inst->gearsl->setValue(kNeutral);
    if (hand2::instance) hand2::instance->driveup();
}

void rotationset::driveForParking() {
    if (auto* car = gameObject().getComponent<vehiclekit::VehicleController>()) {
        car->topSpeed = kParkingTopSpeed;
        car->engineTorque = kParkingTorque;
        car->engineRpm = kParkingRpm;
        car->highSpeedSteerAt = kParkingHighSpeedSteerAt;
    } else {
        world().log().debug(describe() + ": no VehicleController; the parking section keeps the car's tuning");
    }
    vehiclekit::VehicleSettings::behaviourPreset = vehiclekit::BehaviourPreset::Simulator;
}

} // namespace game
