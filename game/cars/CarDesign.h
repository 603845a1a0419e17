#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneExpansion;
struct FieldProblem;
} // namespace engine

namespace game {

/// A car as the scene describes it in a few lines: its body style, proportions and colours, its tuning, and
/// the figures the garage shows. When the scene loads, the description expands on its object into the whole
/// drivable car, whether the object is active or not:
/// - the root (tagged "Player"): Rigidbody, a BoxCollider that is the body, VehicleController, player_Car,
///   waterstunts1 (disabled), and waterstunts for an amphibious car; the engine's AudioSource where the
///   fittings name its sound;
/// - "Body": the visible body, built from the renderer's shapes after the style;
/// - FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel: VehicleWheels, each with a "Tyre"
///   child (road tyre with its rim) that holds the hidden "WaterTyre";
/// - SensorFront, SensorBack, SensorLeft, SensorRight: small triggers tagged "front", "back", "left",
///   "right" for the parking bay; "Splashes": the hidden splash effect;
/// - where the fittings name an engine sound: "EngineSound", "SkidSound" and "ImpactSound" with their
///   AudioSources, played by the root's VehicleSounds at the car's own engine note.
/// The references that are the same for every car (the health bar, the cameras, the parking images, the
/// arrow and the drive controls), the engine's sound and the per-level top speeds come from the nearest CarFittings
/// above it. The root stands at rest 0.96 m above the road, so a car placed 1 m above it settles a few centimetres.
class CarDesign : public engine::Component {
public:
    // Look.
    std::string style = "hatch";                   ///< body style, one of carStyleNames()
    engine::Vec3 size{1.76f, 1.45f, 4.1f};         ///< m: width, height (road to roof) and length of the body
    float wheelSize = 0.66f;                       ///< m: tyre diameter
    float wheelWidth = 0.24f;                      ///< m: tyre width
    engine::Colour paint{0.8f, 0.1f, 0.1f, 1};     ///< the body colour
    engine::Colour trim{0.12f, 0.12f, 0.13f, 1};   ///< bumpers, sills, grille
    engine::Colour accent{0.95f, 0.95f, 0.95f, 1}; ///< stripes, wings, roof details, rims
    std::vector<std::string> extras;               ///< add-ons, from carExtraNames(): "spoiler", "lightbar", ...

    // Tuning.
    float mass = 1200;              ///< kg
    float topSpeed = 160;           ///< km/h: the car's own (Deadly Tracks); the per-level speeds scale from it
    float engineTorque = 300;       ///< N·m at the torque peak
    float grip = 1.6f;              ///< tyre friction coefficient
    std::string drive = "all";      ///< driven wheels: "front", "rear" or "all"
    std::string specialty = "none"; ///< "none", "amphibious", "grip" or "drift" (fast but loose)
    int waterSpeed = 30;            ///< km/h top speed in water

    // What the garage shows, as measured on the proving ground (bench_cars prints these).
    float statTopSpeed = 0;     ///< km/h
    float statAcceleration = 0; ///< s from 0 to 100 km/h
    float statGrip = 0;         ///< g of sideways grip on the skid pad

    /// The three figures as the garage's bars fill them, 0.05..1 each, on scales fixed for every car:
    /// top speed 100..310 km/h, 0-100 km/h from 13 s down to 2.3 s, grip 1.8..4 g.
    struct StatBars {
        float topSpeed = 0, acceleration = 0, grip = 0;
    };
    StatBars statBars() const;

    bool amphibious() const { return specialty == "amphibious"; }
    /// How much faster than a level's set speed this car runs on it in Mega Ramps and Impossible Tracks:
    /// 1 for the slowest cars, up to 1.15 for the fastest, so a better car stays better in every mode without
    /// outrunning what a course was built for.
    float levelPace() const;

    /// Everything wrong with the description, by field.
    std::vector<engine::FieldProblem> problems() const;

    void expand(engine::SceneExpansion& x);
    static void reflect(engine::TypeBuilder<CarDesign>& t);
};

} // namespace game
