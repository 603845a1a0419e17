// The car's visible body and what makes it a driven body: the Rigidbody, the collider that is the body,
// and the VehicleController with its engine and gearing.
#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneExpansion.h"
#include "game/cars/CarBuild.h"
#include "game/cars/CarDesign.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"

namespace game::cars {

using engine::Vec3;

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kAirDensityHalf = 0.6f; ///< kg/m³, half the density of air
/// km/h: every car is geared to reach at least this, the fastest a Mega Ramps level runs a car.
constexpr float kFastestLevelSpeed = 190;

struct Bounds {
    Vec3 low{1e9f}, high{-1e9f};
    void add(const BodyPart& p) {
        low = glm::min(low, p.centre - p.size / 2.0f);
        high = glm::max(high, p.centre + p.size / 2.0f);
    }
    bool empty() const { return low.x > high.x; }
};

/// The parts as children of "Body"; returns what the solid ones cover.
Bounds addBody(engine::SceneExpansion& x, const std::vector<BodyPart>& parts) {
    engine::GameObject& body = x.addChild(x.object(), "Body");
    Bounds solid;
    for (const BodyPart& p : parts) {
        engine::GameObject& o = x.addChild(body, p.name);
        o.setLocalPosition(rootLocal(p.centre));
        o.setLocalEulerAngles(p.rotation);
        auto& mesh = x.addComponent<engine::MeshRenderer>(o);
        mesh.shape = p.shape;
        mesh.size = p.size;
        mesh.colour = p.colour;
        mesh.emissive = p.emissive;
        mesh.setMaterial(p.material);
        mesh.halo = p.halo;
        if (p.solid) solid.add(p);
    }
    return solid;
}

void addRigidBody(engine::SceneExpansion& x, const CarDesign& d, const CarFrame& f, const CarStyle& style,
                  Bounds solid) {
    engine::GameObject& root = x.object();
    auto& rb = x.addComponent<physics::Rigidbody>(root);
    rb.setMass(d.mass);
    const float comZ = (f.frontAxle + f.rearAxle) / 2 + 0.05f; // a touch forward of the axles' middle: stable
    rb.setCenterOfMass(rootLocal(Vec3(0, style.comHeight * d.wheelSize, comZ)));
    if (solid.empty()) {
        solid.low = Vec3(-f.width / 2, f.underside, f.rear());
        solid.high = Vec3(f.width / 2, f.height, f.front());
    }
    auto& collider = x.addComponent<physics::BoxCollider>(root);
    collider.setCenter(rootLocal((solid.low + solid.high) / 2.0f));
    collider.setSize(solid.high - solid.low);
}

void addController(engine::SceneExpansion& x, const CarDesign& d, const CarFrame& f, const CarStyle& style) {
    auto& c = x.addComponent<vehiclekit::VehicleController>(x.object());
    c.topSpeed = d.topSpeed;
    c.engineTorque = d.engineTorque;
    // Top gear reaches the rev limit a little above the fastest the car is ever asked to go.
    const float design = std::max(d.topSpeed, kFastestLevelSpeed) * 1.08f / kKmhPerMs;
    const float tyreSpeedAtLimit = c.maxRpm / 60 * 2 * 3.14159265f * f.wheelRadius; // m/s with no gearing
    c.finalDrive = tyreSpeedAtLimit / (c.gearRatios.back() * design);
    c.brakeForce = 13 * d.mass;
    c.handbrakeForce = 7.5f * d.mass;
    c.antiRoll = 7.5f * d.mass;
    c.downforce = d.mass / 1000;
    c.airDrag = kAirDensityHalf * style.dragArea * f.width * f.height;
    const bool longCar = f.frontAxle - f.rearAxle > 3.2f;
    c.lowSpeedSteerAngle = longCar ? 30 : 35;
    c.highSpeedSteerAt = std::clamp(d.topSpeed * 0.6f, 80.0f, 150.0f);
}

} // namespace

void buildBodyAndChassis(engine::SceneExpansion& x, const CarDesign& d, const CarStyle& style, const CarFrame& f) {
    const Bounds solid = addBody(x, bodyParts(d, style, f));
    addRigidBody(x, d, f, style, solid);
    addController(x, d, f, style);
}

} // namespace game::cars
