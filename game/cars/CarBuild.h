#pragma once
// Internal: the steps that turn a CarDesign into the car's objects and components while a scene loads.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/cars/CarBody.h"

namespace engine {
class GameObject;
class MeshRenderer;
class SceneExpansion;
} // namespace engine

namespace vehiclekit {
class VehicleWheel;
}

namespace game {
class CarDesign;
class CarFittings;
} // namespace game

namespace game::cars {

/// m: the root's height above the road with the car at rest on its wheels.
inline constexpr float kRestHeight = 0.96f;

/// A point of the car's frame (CarFrame) in the root object's own frame.
inline engine::Vec3 rootLocal(engine::Vec3 p) { return {p.x, p.y - kRestHeight, p.z}; }

/// What the chassis gives the fittings that come after it.
struct BuiltCar {
    std::vector<vehiclekit::VehicleWheel*> wheels; ///< front left, front right, rear left, rear right
    std::vector<engine::MeshRenderer*> tyres;      ///< the road tyres, in the same order
    std::vector<engine::GameObject*> waterTyres;   ///< in the same order, hidden
    std::vector<engine::GameObject*> paddles;      ///< the spinning part of each water tyre, in the same order
    engine::GameObject* splashes = nullptr;        ///< hidden
};

/// "Body", its parts, and the root's Rigidbody, BoxCollider and VehicleController (CarChassis.cpp).
void buildBodyAndChassis(engine::SceneExpansion& x, const CarDesign& d, const CarStyle& style, const CarFrame& f);
/// The four wheels with their tyres, rims and water tyres (CarWheels.cpp).
BuiltCar buildWheels(engine::SceneExpansion& x, const CarDesign& d, const CarStyle& style, const CarFrame& f);
/// The parking-bay sensors (CarWheels.cpp).
void buildSensors(engine::SceneExpansion& x, const CarFrame& f);
/// player_Car with its rules, the stunt controller, tyre grip, the damage model, the spike rule, the
/// sounds, the wheel spinners, the splashes, waterstunts1 and, for an amphibious car, waterstunts
/// (CarScripts.cpp).
void fitCarScripts(engine::SceneExpansion& x, const CarDesign& d, const CarFrame& f, const CarFittings* shared,
                   BuiltCar& car);

// The driving rules every car carries (CarRules.cpp).
/// rotationset with the car's wheels and the shared coin sound, its grip and downforce tuned for the car.
void fitStuntController(engine::SceneExpansion& x, const CarDesign& d, const CarFittings* shared, const BuiltCar& car);
/// HandleTyreGrip, disabled until a grip zone, with the same tuning.
void fitTyreGrip(engine::SceneExpansion& x, const CarDesign& d);
/// CarDamage, the damage model.
void fitDamage(engine::SceneExpansion& x);
/// Pplayer, the spike trap's rule, with the fittings' blast or else the car's own hidden fire.
void fitSpikeRule(engine::SceneExpansion& x, const CarFrame& f, const CarFittings* shared);
/// "brisko_nitro" at the car's tail: three hidden NOS flames that a NOS pickup lights.
void fitNitroFlames(engine::SceneExpansion& x, const CarFrame& f);
/// tirerotation on each water tyre's paddles, with the splashes.
void fitWheelSpinners(engine::SceneExpansion& x, const BuiltCar& car);
/// The car's sounds when the fittings name an engine sound (CarSounds.cpp): "EngineSound", "SkidSound" and
/// "ImpactSound" children with their AudioSources, and the root's VehicleSounds, its note pitched for the car.
void fitCarSounds(engine::SceneExpansion& x, const CarDesign& d, const CarFittings* shared);
/// CarEffects with the car's tyre smoke, sparks and NOS flame, and the body's BodyLean (CarParticles.cpp).
void fitCarEffects(engine::SceneExpansion& x, const CarFrame& f);
/// One spray of the splashes, a splash emitter under `splashes` at a point of the car's frame.
void addSpray(engine::SceneExpansion& x, engine::GameObject& splashes, const std::string& name, engine::Vec3 at);
/// The engine's note for this car against the clip's own pitch: higher for a light car or a high-revving
/// style, lower for a heavy one (VehicleSounds::notePitch).
float engineNotePitch(const CarDesign& d);
/// The sideways grip and downforce of the stunt controller and the grip zones, for this car.
struct StuntGrip {
    float tireGrip = 0;
    float downforce = 0;
};
StuntGrip stuntGrip(const CarDesign& d);

} // namespace game::cars
