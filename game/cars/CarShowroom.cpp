/*
 * Moves existing cars between two displays, a grid on the floor and one car on a stand, and
 * switches cameras to match. On start it records the stand camera's offset, then lines the cars
 * up. LineUp and Show both put cars down through place, then set shown and end in useCamera, so
 * the index and the active camera change together.
 */
#include "game/cars/CarShowroom.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/cars/CarDesign.h"
#include "physics/Rigidbody.h"

namespace game {

namespace {
/// m: cars are put down this far above the floor and settle onto their wheels.
constexpr float kDropHeight = 1.0f;
/// m: the size of car the stand camera's place in the scene frames.
constexpr float kFramedSize = 4.6f;

/// The car's largest extent as the camera sees it (m).
float viewedSize(const engine::GameObject& car) {
    const auto* d = car.getComponent<CarDesign>();
    // Weighted height and width let a tall or wide car push the camera back too: 2.8 m of height
    // counts as 5.04 m, more than a 4.6 m length.
    return d ? std::max({d->size.z, d->size.y * 1.8f, d->size.x * 2}) : kFramedSize;
}
} // namespace

void CarShowroom::reflect(engine::TypeBuilder<CarShowroom>& t) {
    t.field("cars", &CarShowroom::cars);
    t.field("stand", &CarShowroom::stand);
    t.field("standCamera", &CarShowroom::standCamera);
    t.field("lineupCamera", &CarShowroom::lineupCamera);
    t.field("lineupStart", &CarShowroom::lineupStart);
    t.field("spacing", &CarShowroom::spacing);
    t.field("rowSpacing", &CarShowroom::rowSpacing);
    t.field("perRow", &CarShowroom::perRow).min(1);
    t.field("standYaw", &CarShowroom::standYaw);
    t.field("shown", &CarShowroom::shown);
    t.op("LineUp", &CarShowroom::LineUp);
    t.op("Show", &CarShowroom::Show);
}

void CarShowroom::onStart() {
    // Taken once, before Show first moves the camera; measuring from the moved camera instead
    // would compound the scaling from car to car.
    if (standCamera && stand) m_cameraOffset = standCamera->position() - stand->position();
    LineUp();
}

void CarShowroom::place(engine::GameObject& car, const engine::Vec3& ground, float yaw) {
    const engine::Vec3 at = ground + engine::Vec3(0, kDropHeight, 0);
    const engine::Quat turn = engine::quatFromEulerDegrees(engine::Vec3(0, yaw, 0));
    // The pose is set before the car is activated, so it comes into play already at its new place.
    if (auto* body = car.getComponent<physics::Rigidbody>()) body->teleport(at, turn);
    else car.setPositionAndRotation(at, turn);
    car.setActive(true);
}

void CarShowroom::useCamera(bool standView) {
    if (standCamera) standCamera->setActive(standView);
    if (lineupCamera) lineupCamera->setActive(!standView);
}

void CarShowroom::LineUp() {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (!cars[i]) continue;
        const int n = static_cast<int>(i);
        // With the defaults, index 11 falls in column 2 of row 1, at x 7.2 and z 29. An empty slot
        // still uses up its index and leaves a gap.
        const engine::Vec3 at = lineupStart + engine::Vec3(static_cast<float>(n % perRow) * spacing, 0,
                                                           static_cast<float>(n / perRow) * rowSpacing);
        place(*cars[i], at, 180); // facing the camera
    }
    shown = -1;
    useCamera(false);
}

void CarShowroom::Show(int index) {
    // The range test must come before the index is cast and used; a refused request leaves the
    // current display untouched.
    if (index < 0 || index >= static_cast<int>(cars.size()) || !cars[static_cast<std::size_t>(index)] || !stand) {
        world().log().debug("showroom: no car " + std::to_string(index) + " to show");
        return;
    }
    // Hides the chosen car as well; place activates it again.
    for (auto& car : cars)
        if (car) car->setActive(false);
    engine::GameObject& car = *cars[static_cast<std::size_t>(index)];
    place(car, stand->position(), standYaw);
    if (standCamera)
        standCamera->setPosition(stand->position() + m_cameraOffset * std::max(1.0f, viewedSize(car) / kFramedSize));
    shown = index;
    useCamera(true);
}

} // namespace game
