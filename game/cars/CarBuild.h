#pragma once
// Internal: the steps that turn a CarDesign into the car's objects and components while a scene loads.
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
    engine::GameObject* splashes = nullptr;        ///< hidden
};

/// "Body", its parts, and the root's Rigidbody, BoxCollider and VehicleController (CarChassis.cpp).
void buildBodyAndChassis(engine::SceneExpansion& x, const CarDesign& d, const CarStyle& style, const CarFrame& f);
/// The four wheels with their tyres, rims and water tyres (CarWheels.cpp).
BuiltCar buildWheels(engine::SceneExpansion& x, const CarDesign& d, const CarStyle& style, const CarFrame& f);
/// The parking-bay sensors (CarWheels.cpp).
void buildSensors(engine::SceneExpansion& x, const CarFrame& f);
/// player_Car, the splashes, waterstunts1 and, for an amphibious car, waterstunts (CarScripts.cpp).
void fitCarScripts(engine::SceneExpansion& x, const CarDesign& d, const CarFrame& f, const CarFittings* shared,
                   BuiltCar& car);

} // namespace game::cars
