// The four wheels (suspension, tyres, the drawn tyre with its rim and its hidden paddle tyre for water)
// and the four parking-bay sensors.
#include <array>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneExpansion.h"
#include "game/cars/CarBuild.h"
#include "game/cars/CarDesign.h"
#include "game/core/PhysicsLayers.h"
#include "physics/BoxCollider.h"
#include "vehiclekit/VehicleWheel.h"

namespace game::cars {

using engine::Vec3;

namespace {

constexpr float kGravity = 9.81f;
constexpr engine::Colour kWhite{1, 1, 1, 1};

/// A rim's chrome, a hint of the car's accent colour in it.
engine::Colour towardAccent(const engine::Colour& accent) {
    constexpr float kHint = 0.35f;
    return {1 + (accent.r - 1) * kHint, 1 + (accent.g - 1) * kHint, 1 + (accent.b - 1) * kHint, 1};
}

engine::MeshRenderer& addMesh(engine::SceneExpansion& x, engine::GameObject& o, const char* shape, Vec3 size,
                              engine::Colour colour, const char* material = "plastic") {
    auto& mesh = x.addComponent<engine::MeshRenderer>(o);
    mesh.shape = shape;
    mesh.size = size;
    mesh.colour = colour;
    mesh.setMaterial(material);
    return mesh;
}

/// A paddle wheel the size of the tyre, hidden until the car swims. Its paddles sit on a spinner whose
/// parent turns the spinner's vertical axis onto the axle, so a spin about it (tirerotation) churns them.
engine::GameObject& addWaterTyre(engine::SceneExpansion& x, engine::GameObject& tyre, const CarDesign& d,
                                 BuiltCar& car) {
    engine::GameObject& water = x.addChild(tyre, "WaterTyre");
    water.setActive(false);
    engine::GameObject& axle = x.addChild(water, "Axle");
    axle.setLocalEulerAngles(Vec3(0, 0, -90));
    engine::GameObject& spinner = x.addChild(axle, "Paddles");
    spinner.setLocalEulerAngles(Vec3(0, 0, 90));
    addMesh(x, spinner, "wheel", Vec3(d.wheelWidth * 0.8f, d.wheelSize * 0.7f, d.wheelSize * 0.7f), d.accent);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& paddle = x.addChild(spinner, "Paddle" + std::to_string(i));
        paddle.setLocalEulerAngles(Vec3(45.0f * static_cast<float>(i), 0, 0));
        addMesh(x, paddle, "box", Vec3(d.wheelWidth * 0.9f, d.wheelSize * 1.02f, 0.05f), d.trim);
    }
    car.paddles.push_back(&spinner);
    return water;
}

struct WheelPlace {
    const char* name;
    float side; ///< -1 left, 1 right
    bool front;
};
constexpr std::array kWheels = {WheelPlace{"FrontLeftWheel", -1, true}, WheelPlace{"FrontRightWheel", 1, true},
                                WheelPlace{"RearLeftWheel", -1, false}, WheelPlace{"RearRightWheel", 1, false}};

void tuneWheel(vehiclekit::VehicleWheel& w, const CarDesign& d, const CarStyle& style, bool front) {
    w.radius = d.wheelSize / 2;
    w.suspensionDistance = style.suspension;
    w.suspensionTravel = std::min(0.25f, style.suspension * 0.8f);
    w.suspensionStiffness = kGravity / (4 * style.sag); // sinks the car by sag at rest
    w.grip = d.grip;
    w.steer = front;
    w.drive = d.drive == "all" || (d.drive == "front") == front;
    w.handbrake = !front;
}

} // namespace

BuiltCar buildWheels(engine::SceneExpansion& x, const CarDesign& d, const CarStyle& style, const CarFrame& f) {
    BuiltCar car;
    for (const WheelPlace& place : kWheels) {
        engine::GameObject& wheel = x.addChild(x.object(), place.name);
        // The wheel object sits where the centre is with the spring unloaded: sag below where it rests.
        wheel.setLocalPosition(
            rootLocal(Vec3(place.side * f.track, f.wheelRadius - style.sag, place.front ? f.frontAxle : f.rearAxle)));
        auto& w = x.addComponent<vehiclekit::VehicleWheel>(wheel);
        tuneWheel(w, d, style, place.front);
        car.wheels.push_back(&w);
        engine::GameObject& tyre = x.addChild(wheel, "Tyre");
        w.visual = &tyre;
        car.tyres.push_back(&addMesh(x, tyre, "wheel", Vec3(d.wheelWidth, d.wheelSize, d.wheelSize), kWhite, "rubber"));
        engine::GameObject& rim = x.addChild(tyre, "Rim");
        addMesh(x, rim, "wheel", Vec3(d.wheelWidth + 0.02f, d.wheelSize * 0.6f, d.wheelSize * 0.6f),
                towardAccent(d.accent), "chrome");
        car.waterTyres.push_back(&addWaterTyre(x, tyre, d, car));
    }
    return car;
}

void buildSensors(engine::SceneExpansion& x, const CarFrame& f) {
    struct Sensor {
        const char* name;
        const char* tag;
        Vec3 at;
    };
    const float y = (f.underside + f.height) / 2, inset = 0.2f;
    const std::array<Sensor, 4> sensors = {{
        {"SensorFront", "front", Vec3(0, y, f.front() - inset)},
        {"SensorBack", "back", Vec3(0, y, f.rear() + inset)},
        {"SensorLeft", "left", Vec3(-f.width / 2 + inset, y, 0)},
        {"SensorRight", "right", Vec3(f.width / 2 - inset, y, 0)},
    }};
    for (const Sensor& s : sensors) {
        engine::GameObject& sensor = x.addChild(x.object(), s.name);
        sensor.setTag(s.tag);
        sensor.setLocalPosition(rootLocal(s.at));
        auto& trigger = x.addComponent<physics::BoxCollider>(sensor);
        trigger.setTrigger(true);
        trigger.setSize(Vec3(0.3f));
        // Only the bay's side volumes hear the sensors: every other volume hears the car's body alone.
        trigger.setLayer(kParkingSensorLayer);
        trigger.setMask(1 << kParkingSensorLayer);
    }
}

} // namespace game::cars
