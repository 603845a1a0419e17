#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/Actions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/autopilot/RouteDriver.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"
#include "game/vehicle/rotationset.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace game {

namespace {

constexpr float kLeverDrive = 0, kLeverReverse = 1;

/// What the driver needs to know of the car this step.
CarState carState(physics::Rigidbody& body, vehiclekit::VehicleController& car) {
    CarState state;
    const engine::GameObject& o = car.gameObject();
    state.position = o.position();
    state.rotation = o.rotation();
    state.forwardSpeed = body.localVelocity().z;
    // Held by the game: at the start or a reset (kinematic), or carried by the helicopter, which the driver
    // leaves to it until it lets go.
    const auto* stunts = o.getComponent<rotationset>();
    state.held = body.isKinematic() || !car.driving() || (stunts && stunts->inheli) ||
                 body.constraints() == physics::RigidbodyConstraints::FreezeAll;
    float front = -1e9f, rear = 1e9f;
    for (vehiclekit::VehicleWheel* w : car.wheels()) {
        state.groundedWheels += w->isGrounded ? 1 : 0;
        const float z = o.inverseTransformPoint(w->gameObject().position()).z;
        front = std::max(front, z);
        rear = std::min(rear, z);
    }
    if (front > rear) state.wheelbase = front - rear;
    const float blend = std::clamp(std::abs(car.currentSpeed) / std::max(car.highSpeedSteerAt, 1.0f), 0.0f, 1.0f);
    state.steerLimit = car.lowSpeedSteerAngle + (car.highSpeedSteerAngle - car.lowSpeedSteerAngle) * blend;
    return state;
}

} // namespace

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

void Autopilot::reflect(engine::TypeBuilder<Autopilot>& t) {
    t.field("engaged", &Autopilot::engaged);
    t.field("gearsl", &Autopilot::gearsl);
    t.field("onFall", &Autopilot::onFall);
    t.field("arrived", &Autopilot::arrived);
    t.field("gaveUp", &Autopilot::gaveUp);
    t.field("resets", &Autopilot::resets);
    t.field("progress", &Autopilot::progress);
    t.field("seconds", &Autopilot::seconds);
    t.field("longestStall", &Autopilot::longestStall);
    t.field("longestStallAt", &Autopilot::longestStallAt);
    t.field("doing", &Autopilot::doing);
    t.op("Restart", &Autopilot::Restart);
}

void Autopilot::Restart() {
    m_driver.reset(); // the next step starts a new drive of the active level
    m_level = nullptr;
    m_lastNote.clear();
    arrived = gaveUp = false;
    resets = 0;
    progress = seconds = longestStall = longestStallAt = 0;
    doing.clear();
}

bool Autopilot::on() const { return engaged || world().controls().get("autopilot") >= 0.5f; }

void Autopilot::onFixedUpdate() {
    if (!on()) {
        if (m_holding) letGo();
        return;
    }
    if (!findLevel()) return;
    engine::GameObject* player = world().findWithTag("Player");
    auto* car = player ? player->getComponent<vehiclekit::VehicleController>() : nullptr;
    auto* body = player ? player->getComponent<physics::Rigidbody>() : nullptr;
    if (!car || !body) return once("Autopilot: no active car tagged Player with a VehicleController to drive");
    drive(*body, *car);
}

void Autopilot::onDisable() {
    if (m_holding) letGo();
}

bool Autopilot::findLevel() {
    TrackLevel* level = world().findObjectOfType<TrackLevel>();
    if (!level || !level->layout()) {
        m_level = nullptr;
        m_driver.reset();
        once("Autopilot: no level is active to drive");
        return false;
    }
    if (m_level.get() != level || !m_driver || m_revision != level->revision()) {
        Restart(); // a new level, or the level's course rebuilt from its changed file: drive on from here
        m_level = level;
        m_revision = level->revision();
        m_layout = level->sharedLayout();
        m_driver = std::make_unique<RouteDriver>(m_layout->route);
    }
    return true;
}

bool Autopilot::reviveOfferOpen() const {
    const VelPlayUI* ui = VelPlayUI::inst.get();
    return ui && ui->rslider; // the offer's countdown runs while the offer is open
}

void Autopilot::drive(physics::Rigidbody& body, vehiclekit::VehicleController& car) {
    if (gaveUp) return;
    if (reviveOfferOpen()) {
        // The player answers the offer, not the driver: it neither pays nor drives on under the panel, and
        // the drive goes on (or ends) as the offer does.
        if (m_holding) letGo();
        doing = "waiting for the revive offer to close";
        return once("Autopilot: the revive offer is open; waiting for it to close");
    }
    const CarState state = carState(body, car);
    const float dt = world().time().fixedDeltaTime();
    const DriveCommand command = m_driver->step(state, dt);
    if (m_driver->offCourse()) { // the player's controls stay theirs: in the garage they buy and select
        if (m_holding) letGo();
        return once("Autopilot: the car is not on the level's course; waiting for the drive to start");
    }
    engine::Controls& controls = world().controls();
    controls.set("throttle", command.throttle);
    controls.set("brake", command.brake);
    controls.set("steer", command.steer);
    controls.set("handbrake", command.handbrake ? 1.0f : 0.0f);
    m_holding = true;
    shiftTo(command.reverse ? kLeverReverse : kLeverDrive);
    progress = m_driver->progress();
    arrived = m_driver->phase() == DrivePhase::Parked;
    if (!arrived) seconds += dt;
    longestStall = m_driver->longestStall();
    longestStallAt = m_driver->longestStallAt();
    doing = m_driver->activity(state);
    if (command.putBack) {
        ++resets;
        world().log().debug("Autopilot: " + m_driver->lastTrouble() + " " + where(state) + "; putting it back");
        if (onFall.target) engine::runActions({onFall}, world().log(), describe() + ".onFall");
        else once("Autopilot: onFall is not bound; the car stays where it is");
    }
    if (m_driver->phase() == DrivePhase::GaveUp) {
        gaveUp = true;
        world().log().debug("Autopilot gives up: " + m_driver->reason() + " " + where(state));
        letGo();
    }
}

std::string Autopilot::where(const CarState& car) const {
    const auto shown = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    const LevelRoute& route = m_layout->route;
    const int line = route.points.empty() ? 0 : route.points[route.indexAt(progress)].line;
    return "at " + shown(car.position.x) + "," + shown(car.position.y) + "," + shown(car.position.z) + ", " +
           shown(progress) + " m along the route (" + m_level->file + " line " + std::to_string(line) + ")";
}

void Autopilot::shiftTo(float lever) {
    if (!gearsl) return once("Autopilot: no gear lever (gearsl); the car stays in its gear");
    if (std::abs(gearsl->value() - lever) > 0.01f) gearsl->setValue(lever);
}

void Autopilot::letGo() {
    engine::Controls& controls = world().controls();
    for (const char* name : {"throttle", "brake", "steer", "handbrake"}) controls.set(name, 0);
    m_holding = false;
}

void Autopilot::once(const std::string& line) {
    if (line == m_lastNote) return;
    m_lastNote = line;
    world().log().debug(line);
}

} // namespace game
