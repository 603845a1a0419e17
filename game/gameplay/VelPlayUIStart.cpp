// The start of a drive with the selected car (the slow-motion drop at the start point), the resets to the
// respawn and reset points, the water stunts of Deadly Tracks and the gears: neutral from the start, and the
// lever's set-up.
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/player_Car.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/GearButton.h"
#include "vehiclekit/VehicleCamera.h"
#include "vehiclekit/VehicleController.h"

namespace game {

namespace {
constexpr float kStartTimeScale = 0.4f;
constexpr double kStartHold = 2.5;    ///< s of game time in slow motion before the start panel
constexpr double kUnlockAfter = 0.2;  ///< s of game time the car is held before it falls free
constexpr double kReleaseAfter = 0.5; ///< s of game time after the start panel until the car may turn
constexpr int kNeutral = 1;           ///< the gear direction of neutral (0 drive, 2 reverse)
} // namespace

engine::GameObject* VelPlayUI::currentCar() {
    if (engine::GameObject* car = refs::element(CarModle, ModleNum)) return car;
    world().log().debug(describe() + ": no car " + std::to_string(ModleNum) + " in CarModle; step skipped");
    return nullptr;
}

physics::Rigidbody* VelPlayUI::currentBody() {
    engine::GameObject* car = currentCar();
    if (!car) return nullptr;
    if (auto* body = car->getComponent<physics::Rigidbody>()) return body;
    world().log().debug(car->path() + ": no Rigidbody on the car; step skipped");
    return nullptr;
}

void VelPlayUI::placeAt(const engine::Ref<engine::GameObject>& point, float drop, const char* pointName) {
    engine::GameObject* car = currentCar();
    if (!car) return;
    if (point) car->setPositionAndRotation(point->position() - engine::Vec3(0, drop, 0), point->rotation());
    else world().log().debug(describe() + ": " + pointName + " is not set; the car stays where it is");
    if (auto* body = car->getComponent<physics::Rigidbody>()) body->setKinematic(true);
    if (auto* rules = car->getComponent<player_Car>()) rules->endStunt();
}

void VelPlayUI::ModleSelctionBtn() {
    // A browse step still waiting lands first: the car that ends up shown is the one driven, if it is owned.
    if (settleGarage() && !pressStillThere(Selectbtn, "ModleSelctionBtn")) return;
    baloonsetpos();
    refs::setActive(garage, false);
    refs::setActive(city, true);
    stuntscripton();
    modnum = ModleNum;
    write(world().store(), Keys::MNum, ModleNum);
    refs::setActive(CarSelectionPanel, false);
    refs::setActive(DrivePanel, true);
    refs::setActive(drivecam, true);
    refs::setActive(carscam, false);
    write(world().store(), Keys::Carselect, 1);
    if (auto* camera = drivecam ? drivecam->getComponent<vehiclekit::VehicleCamera>() : nullptr) {
        engine::GameObject* car = currentCar();
        camera->followTarget = car ? car->getComponent<vehiclekit::VehicleController>() : nullptr;
    }
    refs::setActive(controlbtns, false);
}

void VelPlayUI::baloonsetpos() {
    baloonsetpos1();
    world().time().setTimeScale(kStartTimeScale);
    invoke("timereset", kStartHold, [this] { timereset(); });
    invoke("carunlock", kUnlockAfter, [this] { carunlock(); });
    if (physics::Rigidbody* body = currentBody()) body->setConstraints(physics::RigidbodyConstraints::FreezeRotation);
}

void VelPlayUI::baloonsetpos1() { placeAt(baloonset, 0, "baloonset"); }

void VelPlayUI::carunlock() {
    if (physics::Rigidbody* body = currentBody()) body->setKinematic(false);
}

void VelPlayUI::timereset() {
    world().time().setTimeScale(1);
    refs::setActive(startpanel, true);
    invoke("release", kReleaseAfter, [this] { release(); });
}

void VelPlayUI::release() {
    if (physics::Rigidbody* body = currentBody()) body->setConstraints(physics::RigidbodyConstraints::None);
}

void VelPlayUI::Reset() {
    placeAt(dummy, kResetDrop, "dummy");
    invoke("carunlock", kUnlockAfter, [this] { carunlock(); });
}

void VelPlayUI::Resetorg() {
    placeAt(dummypnt4reset, kResetDrop, "dummypnt4reset");
    invoke("carunlock", kUnlockAfter, [this] { carunlock(); });
}

void VelPlayUI::stuntscripton() {
    if (read(world().store(), Keys::mode) != 2) return;
    for (const auto& car : CarModle) {
        if (!car) continue;
        if (auto* stunts = car->getComponent<waterstunts1>()) stunts->setEnabled(true);
        else world().log().debug(car->path() + ": no waterstunts1 on the car; not enabled");
    }
}

void VelPlayUI::startInNeutral() {
    // Without this a car would be in drive until gearset, and a throttle held through a restart would move
    // it off the start before the lever had any say.
    if (gear1) gear1->gearDirection = kNeutral;
    for (const auto& car : CarModle)
        if (auto* controller = car ? car->getComponent<vehiclekit::VehicleController>() : nullptr)
            controller->selectGear(kNeutral);
}

void VelPlayUI::gearset() {
    if (gear1) gear1->gearDirection = kNeutral;
    if (!gearsl) return;
    gearsl->setValue(0);
    gearsl->setValue(0.5f);
}

} // namespace game
