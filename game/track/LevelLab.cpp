#include "game/track/LevelLab.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/track/LabCar.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"
#include "physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kResetDrop = VelPlayUI::kResetDrop; ///< m below the respawn point, as the game's Reset
constexpr double kResetHold = 0.2;                  ///< s the car is held after a reset

void show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

/// The Mega Ramps base height of the gameplay set-up for a level, or 0 where it leaves the base alone.
float baseHeight(int level) {
    switch (level) {
    case 1: return -30;
    case 2: return 8;
    case 3: return 5;
    case 5: return 0;
    case 10: return -150;
    default: return 0;
    }
}

} // namespace

void LevelLab::reflect(engine::TypeBuilder<LevelLab>& t) {
    t.field("mode", &LevelLab::mode).range(0, 2);
    t.field("level", &LevelLab::level).range(0, 15);
    t.field("levels", &LevelLab::levels);
    t.field("levels2", &LevelLab::levels2);
    t.field("levels3", &LevelLab::levels3);
    t.field("MegarmpGO", &LevelLab::MegarmpGO);
    t.field("imposibleGO", &LevelLab::imposibleGO);
    t.field("DeadlyGo", &LevelLab::DeadlyGo);
    t.field("bbase", &LevelLab::bbase);
    t.field("wateredd", &LevelLab::wateredd);
    t.field("baloonset", &LevelLab::baloonset);
    t.field("dummy", &LevelLab::dummy);
    t.field("dummypnt4reset", &LevelLab::dummypnt4reset);
    t.field("car", &LevelLab::car);
    t.field("gearsl", &LevelLab::gearsl);
    t.field("topcam", &LevelLab::topcam);
    t.field("drivecam", &LevelLab::drivecam);
    t.op("Play", &LevelLab::Play);
    t.op("Reset", &LevelLab::Reset);
    t.op("TopView", &LevelLab::TopView);
    t.op("ChaseView", &LevelLab::ChaseView);
}

void LevelLab::onStart() {
    if (auto* body = car ? car->getComponent<physics::Rigidbody>() : nullptr) m_carDrag = body->drag();
    Play();
}

engine::GameObject* LevelLab::chosenLevel() const {
    const auto& list = mode == 0 ? levels : mode == 1 ? levels2 : levels3;
    if (level < 0 || level >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(level)].get();
}

void LevelLab::Play() {
    for (const auto* list : {&levels, &levels2, &levels3})
        for (const auto& o : *list) show(o, false);
    show(MegarmpGO, false);
    show(imposibleGO, false);
    show(DeadlyGo, false);
    engine::GameObject* chosen = chosenLevel();
    if (!chosen)
        return world().log().debug("level lab: mode " + std::to_string(mode) + " has no level " +
                                   std::to_string(level));
    show(mode == 0 ? MegarmpGO : mode == 1 ? imposibleGO : DeadlyGo, true);
    placeBase();
    show(wateredd, !(mode == 1 && level == 5));
    if (baloonset) {
        // The respawn points stand as high above the start as a reset drops the car, so a reset before any
        // checkpoint puts the car where the start drops it.
        const engine::Vec3 respawn = baloonset->position() + engine::Vec3(0, kResetDrop, 0);
        for (const auto* point : {&dummy, &dummypnt4reset})
            if (*point) (*point)->setPositionAndRotation(respawn, baloonset->rotation());
        placeCar(baloonset->position(), baloonset->rotation(), false);
    }
    if (gearsl) gearsl->setValue(0.5f); // a drive starts in neutral
    chosen->setActive(true);
    restorePieces(*chosen);
    show(drivecam, true);
    if (auto* autopilot = world().findObjectOfType<Autopilot>()) autopilot->Restart();
    ChaseView();
    world().log().debug("level lab: playing " + chosen->path());
}

// A level played again gets back the coins and checkpoints its last drive took, as a reload of the gameplay
// scene would.
void LevelLab::restorePieces(engine::GameObject& played) {
    engine::GameObject* course = played.findChild("Course");
    engine::GameObject* pieces = course ? course->findChild("Pieces") : nullptr;
    if (pieces)
        for (const auto& piece : pieces->children()) piece->setActive(true);
    if (auto* labCar = car ? car->getComponent<LabCar>() : nullptr) labCar->coins = 0;
}

void LevelLab::placeBase() {
    if (!bbase) return;
    bbase->setPosition({0, mode == 0 ? baseHeight(level) : 0.0f, 0});
}

void LevelLab::placeCar(const engine::Vec3& position, const engine::Quat& rotation, bool hold) {
    if (!car) return;
    auto* body = car->getComponent<physics::Rigidbody>();
    if (!body) return car->setPositionAndRotation(position, rotation);
    body->setKinematic(false);
    body->setDrag(m_carDrag); // a car parked by the last drive would crawl off the start pad
    body->teleport(position, rotation);
    if (!hold) return;
    body->setKinematic(true);
    engine::Ref<physics::Rigidbody> held(body);
    invoke("carunlock", kResetHold, [held] {
        if (held) held->setKinematic(false);
    });
}

void LevelLab::Reset() {
    if (!dummy) return world().log().debug("level lab: no respawn point (dummy) to reset to");
    placeCar(dummy->position() - engine::Vec3(0, kResetDrop, 0), dummy->rotation(), true);
}

void LevelLab::TopView() {
    engine::GameObject* chosen = chosenLevel();
    auto* track = chosen ? chosen->getComponent<TrackLevel>() : nullptr;
    if (!topcam || !track || !track->layout()) return;
    const LevelLayout& layout = *track->layout();
    const engine::Vec3 middle = (layout.lowest + layout.highest) * 0.5f;
    const engine::Vec3 extent = layout.highest - layout.lowest;
    // Looking straight down, the course's longer side across the wide picture (16:9 assumed).
    const bool alongZ = extent.z >= extent.x;
    const float across = alongZ ? extent.z : extent.x, upDown = alongZ ? extent.x : extent.z;
    const auto* camera = topcam->getComponent<engine::Camera>();
    const float halfView = std::tan(0.5f * (camera ? camera->fieldOfView : 60.0f) * 3.14159265f / 180.0f);
    const float height = 1.1f * std::max(across / 2 / (halfView * 16 / 9), upDown / 2 / halfView);
    topcam->setPositionAndRotation({middle.x, layout.highest.y + height, middle.z},
                                   engine::quatFromEulerDegrees({90, alongZ ? -90.0f : 0.0f, 0}));
    topcam->setActive(true);
}

void LevelLab::ChaseView() { show(topcam, false); }

} // namespace game
