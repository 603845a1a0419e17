#include "game/gameplay/CarStats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace game {

namespace {
constexpr float kGravity = 9.81f; ///< m/s²

void fillBar(const engine::Ref<engine::Image>& bar, float figure, float full) {
    if (bar) bar->setFillAmount(full > 0 ? figure / full : 0);
}
} // namespace

void CarStats::reflect(engine::TypeBuilder<CarStats>& t) {
    t.field("vehicle", &CarStats::vehicle);
    t.field("topSpeedBar", &CarStats::topSpeedBar);
    t.field("accelerationBar", &CarStats::accelerationBar);
    t.field("gripBar", &CarStats::gripBar);
    t.field("topSpeedText", &CarStats::topSpeedText);
    t.field("fullTopSpeed", &CarStats::fullTopSpeed).min(1);
    t.field("fullAcceleration", &CarStats::fullAcceleration).min(0.1);
    t.field("fullGrip", &CarStats::fullGrip).min(0.1);
}

void CarStats::onEnable() {
    const vehiclekit::VehicleController* car = vehicle.get();
    if (!car) return; // nothing to describe: the bars keep what the scene shows
    fillBar(topSpeedBar, car->topSpeed, fullTopSpeed);
    fillBar(accelerationBar, acceleration(), fullAcceleration);
    fillBar(gripBar, grip(), fullGrip);
    if (topSpeedText) topSpeedText->setText(std::to_string(static_cast<int>(std::lround(car->topSpeed))) + " km/h");
}

float CarStats::grip() const {
    if (!vehicle) return 0;
    const auto wheels = vehicle->gameObject().getComponentsInChildren<vehiclekit::VehicleWheel>(true);
    if (wheels.empty()) return 0;
    float sum = 0;
    for (const auto* wheel : wheels) sum += wheel->grip;
    return sum / static_cast<float>(wheels.size());
}

float CarStats::acceleration() const {
    if (!vehicle) return 0;
    const vehiclekit::VehicleController& car = *vehicle;
    const auto* body = car.gameObject().getComponent<physics::Rigidbody>();
    const auto wheels = car.gameObject().getComponentsInChildren<vehiclekit::VehicleWheel>(true);
    float radius = 0;
    int driven = 0;
    for (const auto* wheel : wheels)
        if (wheel->drive) {
            radius += wheel->radius;
            ++driven;
        }
    if (!body || driven == 0 || car.gearRatios.empty()) return 0;
    radius /= static_cast<float>(driven);
    const float pull = car.engineTorque * car.gearRatios.front() * car.finalDrive / radius / body->mass();
    const float tyreLimit = grip() * kGravity * static_cast<float>(driven) / static_cast<float>(wheels.size());
    return std::min(pull, tyreLimit);
}

} // namespace game
