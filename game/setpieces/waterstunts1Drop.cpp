// The helicopter drop of waterstunts1: the hook, the timed steps of the lift, the release and the landing.
#include <string>

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/setpieces/heliscript.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/rotationset.h"
#include "physics/Rigidbody.h"

namespace game {

namespace {
constexpr float kHookedDrag = 5;      ///< 1/s while the car swings under the helicopter
constexpr float kFallingDrag = 0.05f; ///< 1/s from the release on
constexpr double kAttachAt = 1;       ///< s of game time after the hook
constexpr double kFlyAt = 2;
constexpr double kReleaseAt = 22;
constexpr double kCityOffAfter = 3; ///< s after the release
constexpr float kLeverReverse = 1, kLeverDrive = 0;

void enable(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->setEnabled(on);
}

void setLever(VelPlayUI& ui, float value) {
    if (ui.gearsl) ui.gearsl->setValue(value);
}

// Null when the UI, its waterproday object or the WaterSurface on it is absent; callers then leave
// the water alone.
engine::WaterSurface* waterSurface(VelPlayUI* ui) {
    return ui && ui->waterproday ? ui->waterproday->getComponent<engine::WaterSurface>() : nullptr;
}

void setChildActive(const engine::Ref<engine::GameObject>& parent, int index, bool active) {
    if (engine::GameObject* child = parent ? parent->child(index) : nullptr) child->setActive(active);
}
} // namespace

// The two tags are tested independently. The activity check drops contacts with hidden objects,
// such as a flag that hook has already deactivated.
void waterstunts1::onTriggerEnter(const engine::Contact& c) {
    if (!c.otherObject || !c.otherObject->activeInHierarchy()) return;
    if (c.otherObject->compareTag("Flag") && isHook(*c.otherObject)) hook(*c.otherObject);
    if (c.otherObject->compareTag("carlanded")) landed();
}

// Checks in advance what hook dereferences untested, namely the parent and its AudioSource, and
// the two children that the later steps address by index.
bool waterstunts1::isHook(const engine::GameObject& flag) const {
    const engine::GameObject* carrier = flag.parent();
    const engine::GameObject* main = carrier ? carrier->parent() : nullptr;
    const bool hook = carrier && carrier->getComponent<engine::AudioSource>() && carrier->childCount() >= 2 && main &&
                      main->getComponent<engine::Animator>();
    if (!hook)
        world().log().debug(describe() + ": \"Flag\" " + flag.path() +
                            " is no helicopter hook (a parent with an AudioSource and two children, under an "
                            "Animator); nothing happens");
    return hook;
}

// Needs a flag that passed isHook. The delays all count from this moment, so anion0 runs at 1 s,
// before anion at 2 s, although it is scheduled second.
void waterstunts1::hook(engine::GameObject& flag) {
    setInHeli(true);
    auto* body = gameObject().getComponent<physics::Rigidbody>();
    if (body) body->setDrag(kHookedDrag);
    helicopter = flag.parent();
    helicopter->getComponent<engine::AudioSource>()->play();
    helicoptermain = helicopter->parent();
    invoke("anion", kFlyAt, [this] { anion(); });
    invoke("anion0", kAttachAt, [this] { anion0(); });
    if (engine::WaterSurface* water = waterSurface(VelPlayUI::inst.get()))
        water->setMode(engine::WaterRenderMode::Simple);
    flag.setActive(false);
    gameObject().setParent(helicopter.get());
    invoke("carlander", kReleaseAt, [this] { carlander(); });
}

void waterstunts1::anion0() {
    refs::setActive(drivecanvas, false);
    setChildActive(helicopter, 0, true);
    // Snaps the car to child 1 of the helicopter; being parented since hook, it then follows from
    // there.
    if (engine::GameObject* attach = helicopter ? helicopter->child(1) : nullptr)
        gameObject().setPositionAndRotation(attach->position(), attach->rotation());
    // Kinematic, so gravity and contacts cannot pull the car off the attach point.
    if (auto* body = gameObject().getComponent<physics::Rigidbody>()) body->setKinematic(true);
}

void waterstunts1::anion() {
    refs::setActive(drivecam, false);
    if (auto* flight = helicoptermain ? helicoptermain->getComponent<engine::Animator>() : nullptr)
        flight->setEnabled(true);
    if (auto* body = gameObject().getComponent<physics::Rigidbody>()) {
        // Takes over from kinematic: the body is dynamic again, but with all axes frozen physics
        // cannot move it.
        body->setKinematic(false);
        body->setConstraints(physics::RigidbodyConstraints::FreezeAll);
    }
    refs::setActive(arrow, false);
}

// Undoes the parenting, drag, kinematic state and constraints set by hook, anion0 and anion. It is
// reached from heliscript::carrelease as well as from the timer set in hook.
void waterstunts1::carlander() {
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (engine::WaterSurface* water = waterSurface(ui)) water->setEnabled(false);
    // Each run of carlander schedules its own call; the timed release at 22 s hides the city at 25
    // s.
    invoke("cityoff", kCityOffAfter, [this] { cityoff(); });
    auto* body = gameObject().getComponent<physics::Rigidbody>();
    // Linear drag limits a fall to gravity divided by drag: for 9.81 m/s², about 2 m/s at 5 but
    // about 196 m/s at 0.05, so the car now drops almost freely.
    if (body) body->setDrag(kFallingDrag);
    // Detaches the car, which would otherwise go on moving with the helicopter.
    gameObject().setParent(nullptr);
    setChildActive(helicopter, 0, false);
    refs::setActive(drivecam, true);
    refs::setActive(drivecanvas, true);
    if (body) {
        body->setKinematic(false);
        // Without this the FreezeAll from anion would hold the car in the air.
        body->setConstraints(physics::RigidbodyConstraints::None);
    }
    showReleasedControls();
    world().log().debug("car release2");
    // Cleared last, so inheli stays true until the body is free again.
    setInHeli(false);
}

// Sets the interim controls for the fall; landed reverses each of these settings, so a change here
// needs its counterpart there.
void waterstunts1::showReleasedControls() {
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (!ui) return;
    setLever(*ui, kLeverReverse);
    refs::setActive(ui->race, true);
    enable(ui->left1, false);
    enable(ui->right1, false);
    enable(ui->brake1, false);
    refs::setActive(ui->gear, false);
}

void waterstunts1::cityoff() {
    if (VelPlayUI::inst) refs::setActive(VelPlayUI::inst->city, false);
}

// The helicopter is told first because a missing VelPlayUI ends the method early.
void waterstunts1::landed() {
    if (heliscript::instance) heliscript::instance->landed();
    else world().log().debug(describe() + ": no helicopter (heliscript) to tell of the landing");
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (!ui) return;
    refs::setActive(ui->left, true);
    refs::setActive(ui->right, true);
    refs::setActive(ui->race, false);
    enable(ui->left1, true);
    enable(ui->right1, true);
    enable(ui->brake1, true);
    refs::setActive(ui->gear, true);
    setLever(*ui, kLeverDrive);
}

void waterstunts1::setInHeli(bool carried) {
    if (auto* stunts = gameObject().getComponent<rotationset>()) stunts->inheli = carried;
    else world().log().debug(describe() + ": no rotationset on the car to tell it hangs from the helicopter");
}

} // namespace game
