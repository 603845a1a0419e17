// The driving rules every car carries: the stunt controller and tyre grip tuned for the car, the damage
// model, the spike trap's rule with the car's blast, and the water tyres' spinners.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneExpansion.h"
#include "game/cars/CarBuild.h"
#include "game/cars/CarDesign.h"
#include "game/cars/CarFittings.h"
#include "game/level/Pplayer.h"
#include "game/vehicle/CarDamage.h"
#include "game/vehicle/HandleTyreGrip.h"
#include "game/vehicle/rotationset.h"
#include "game/vehicle/tirerotation.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace game::cars {

using engine::Vec3;

StuntGrip stuntGrip(const CarDesign& d) {
    // Per kg of car: the grip kills a skid at about 2.3 per second, and the downforce adds 0.2 g at 100 km/h.
    const float skid = d.specialty == "grip" ? 1.3f : d.specialty == "drift" ? 0.6f : 1.0f;
    return {d.mass * 0.82f * skid, d.mass * 3.5f};
}

void fitStuntController(engine::SceneExpansion& x, const CarDesign& d, const CarFittings* shared, const BuiltCar& car) {
    auto& stunts = x.addComponent<rotationset>(x.object());
    if (shared) x.linkLike(stunts, "coin", *shared, "coin");
    const auto wheel = [&](std::size_t i) { return i < car.wheels.size() ? car.wheels[i] : nullptr; };
    stunts.FrontLeftWheel = wheel(0);
    stunts.FrontRightWheel = wheel(1);
    stunts.RearLeftWheel = wheel(2);
    stunts.RearRightWheel = wheel(3);
    const StuntGrip grip = stuntGrip(d);
    stunts.tireGrip = grip.tireGrip;
    stunts.downforce = grip.downforce;
}

void fitTyreGrip(engine::SceneExpansion& x, const CarDesign& d) {
    auto& tyres = x.addComponent<HandleTyreGrip>(x.object());
    tyres.setEnabled(false); // the grip zones turn it on
    const StuntGrip grip = stuntGrip(d);
    tyres.tireGrip = grip.tireGrip;
    tyres.downforce = grip.downforce;
}

void fitDamage(engine::SceneExpansion& x) { x.addComponent<CarDamage>(x.object()); }

namespace {
/// A burst of fire about the car, hidden until it runs into spikes.
engine::GameObject& addBlast(engine::SceneExpansion& x, const CarFrame& f) {
    engine::GameObject& blast = x.addChild(x.object(), "Blast");
    blast.setActive(false);
    const engine::Colour fire[] = {{1, 0.55f, 0.1f, 1}, {1, 0.8f, 0.2f, 1}, {0.9f, 0.25f, 0.05f, 1}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& puff = x.addChild(blast, "Fire" + std::to_string(i));
        puff.setLocalPosition(rootLocal(Vec3(0.4f * static_cast<float>(i - 1), f.height * 0.7f, 0.5f * (1 - i))));
        auto& mesh = x.addComponent<engine::MeshRenderer>(puff);
        mesh.shape = "sphere";
        mesh.size = Vec3(f.width * (0.9f - 0.15f * static_cast<float>(i)));
        mesh.colour = fire[i];
        mesh.emissive = true;
        mesh.castShadows = false;
    }
    return blast;
}
} // namespace

void fitSpikeRule(engine::SceneExpansion& x, const CarFrame& f, const CarFittings* shared) {
    auto& rule = x.addComponent<Pplayer>(x.object());
    // The scene's blast where the fittings name one, else the car's own fire.
    if (!shared || !x.linkLike(rule, "blastobj", *shared, "blastobj")) rule.blastobj = &addBlast(x, f);
    if (!shared) return;
    for (const char* field : {"FailPanel", "FailText", "drivepanel"}) x.linkLike(rule, field, *shared, field);
}

void fitWheelSpinners(engine::SceneExpansion& x, const BuiltCar& car) {
    auto* controller = x.object().getComponent<vehiclekit::VehicleController>();
    for (engine::GameObject* paddles : car.paddles) {
        auto& spin = x.addComponent<tirerotation>(*paddles);
        spin.rotation = Vec3(0, 0, 90); // the spinner's own tilt back onto the wheel (see the water tyre)
        spin.ins = controller;
        spin.splashes = car.splashes;
    }
}

} // namespace game::cars
