// The car's scripts: its player_Car record with the per-level speeds and its rules, its sounds, the stunt
// controller, tyre grip, damage, the spike trap's rule, the NOS flames, its speedometer, and its water
// driving with the splash effect.
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneExpansion.h"
#include "game/cars/CarBuild.h"
#include "game/cars/CarDesign.h"
#include "game/cars/CarFittings.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/player_Car.h"
#include "game/vehicle/speed.h"
#include "vehiclekit/VehicleController.h"

namespace game::cars {

using engine::Vec3;

namespace {

std::vector<int> paced(const std::vector<int>& speeds, float pace) {
    std::vector<int> out;
    for (int s : speeds) out.push_back(static_cast<int>(std::lround(static_cast<float>(s) * pace)));
    return out;
}

void linkShared(engine::SceneExpansion& x, engine::Component& c, const CarFittings* shared,
                std::initializer_list<const char*> fields) {
    if (!shared) return;
    for (const char* field : fields) x.linkLike(c, field, *shared, field);
}

/// White spray about the wheels, hidden until the car drives through water.
engine::GameObject& addSplashes(engine::SceneExpansion& x, const CarFrame& f) {
    engine::GameObject& splashes = x.addChild(x.object(), "Splashes");
    splashes.setActive(false);
    int n = 0;
    for (float z : {f.frontAxle, f.rearAxle})
        for (float side : {-1.0f, 1.0f})
            addSpray(x, splashes, "Spray" + std::to_string(n++),
                     Vec3(side * (f.track + 0.15f), 0.25f, z - f.wheelRadius));
    return splashes;
}

template <class Water>
void fillWater(Water& w, const CarDesign& d, const BuiltCar& car) {
    for (engine::MeshRenderer* tyre : car.tyres) w.tire2off.emplace_back(tyre);
    for (engine::GameObject* tyre : car.waterTyres) w.tire2on.emplace_back(tyre);
    w.speedinland = static_cast<int>(std::lround(d.topSpeed));
    w.speedinwater = d.waterSpeed;
}

} // namespace

void fitCarScripts(engine::SceneExpansion& x, const CarDesign& d, const CarFrame& f, const CarFittings* shared,
                   BuiltCar& car) {
    engine::GameObject& root = x.object();
    auto& record = x.addComponent<player_Car>(root);
    linkShared(x, record, shared, {"carhealth", "anicam", "orgcam", "parkingimage1", "parkingimage2"});
    record.speed = paced(shared ? shared->speed : CarFittings::kMegaRampsSpeeds, d.levelPace());
    record.speed1 = paced(shared ? shared->speed1 : CarFittings::kImpossibleTracksSpeeds, d.levelPace());
    fitStuntController(x, d, shared, car);
    fitTyreGrip(x, d);
    fitDamage(x);
    fitSpikeRule(x, f, shared);
    fitNitroFlames(x, f);
    fitCarSounds(x, d, shared);
    fitCarEffects(x, f);
    // Only the driven car is active, so the one speedometer shows its speed.
    auto& speedometer = x.addComponent<speed>(root);
    speedometer.speedfactor = root.getComponent<vehiclekit::VehicleController>();
    if (shared) x.linkLike(speedometer, "speed1", *shared, "speedlabel");

    car.splashes = &addSplashes(x, f);
    fitWheelSpinners(x, car);
    // Deadly Tracks turns on every car's waterstunts1; an amphibious car drives in water in every mode.
    auto& deadly = x.addComponent<waterstunts1>(root);
    deadly.setEnabled(false);
    fillWater(deadly, d, car);
    deadly.splashes = car.splashes;
    linkShared(x, deadly, shared, {"arrow", "drivecam", "drivecanvas"});
    if (!d.amphibious()) return;
    auto& swim = x.addComponent<waterstunts>(root);
    fillWater(swim, d, car);
    linkShared(x, swim, shared, {"arrow"});
}

} // namespace game::cars
