/*
 * Keeps the wheels of a car as three parallel lists, setups, controls and states, and leaves the
 * driving to a hook in the physics world. The control setters only write into these lists, and
 * wheel() and wheelRotation() read from them. Every wheel index goes through checked().
 */
#include "physics/RaycastVehicle.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "physics/PhysicsWorld.h"
#include "physics/detail/VehicleImpl.h"
#include "physics/detail/WorldImpl.h"

namespace physics {

RaycastVehicle::RaycastVehicle(Rigidbody& chassis) : m_impl(std::make_unique<detail::VehicleImpl>()) {
    m_impl->chassis = &chassis;
    if (PhysicsWorld* pw = PhysicsWorld::of(chassis.gameObject().world())) {
        m_impl->world = &pw->impl();
        // The world gets a plain pointer to the hook, so the destructor must remove it before
        // m_impl is freed.
        m_impl->world->addHook(m_impl.get());
    }
}

RaycastVehicle::~RaycastVehicle() {
    if (m_impl->world) m_impl->world->removeHook(m_impl.get());
}

int RaycastVehicle::addWheel(const WheelSetup& tuning) {
    m_impl->detach(); // rebuilt with the new wheel before the next step
    // The three lists grow together, so one index fits all; the first wheel gets 0, the fourth 3.
    m_impl->setups.push_back(tuning);
    m_impl->controls.emplace_back();
    WheelState rest;
    rest.position = tuning.center;
    m_impl->states.push_back(rest);
    return static_cast<int>(m_impl->setups.size()) - 1;
}

int RaycastVehicle::wheelCount() const { return static_cast<int>(m_impl->setups.size()); }

namespace {
// With four wheels, 0 to 3 pass, while -1 and 4 throw std::out_of_range.
std::size_t checked(int wheel, std::size_t count) {
    if (wheel < 0 || static_cast<std::size_t>(wheel) >= count)
        throw std::out_of_range("no wheel " + std::to_string(wheel));
    return static_cast<std::size_t>(wheel);
}
} // namespace

const WheelSetup& RaycastVehicle::setup(int wheel) const {
    return m_impl->setups[checked(wheel, m_impl->setups.size())];
}

void RaycastVehicle::retune(int wheel, const WheelSetup& tuning) {
    WheelSetup& s = m_impl->setups[checked(wheel, m_impl->setups.size())];
    // Saved before the whole setup is overwritten, then put back: a tuning with radius 0.4 leaves
    // a 0.35 wheel at 0.35.
    const engine::Vec3 center = s.center;
    const float radius = s.radius;
    s = tuning;
    s.center = center;
    s.radius = radius;
}

void RaycastVehicle::setSteering(int wheel, float radians) {
    m_impl->controls[checked(wheel, m_impl->controls.size())].steering = radians;
}

void RaycastVehicle::setEngineForce(int wheel, float newtons) {
    m_impl->controls[checked(wheel, m_impl->controls.size())].engine = newtons;
}

void RaycastVehicle::setBrake(int wheel, float newtons) {
    m_impl->controls[checked(wheel, m_impl->controls.size())].brake = newtons < 0 ? 0 : newtons;
}

const WheelState& RaycastVehicle::wheel(int index) const {
    return m_impl->states[checked(index, m_impl->states.size())];
}

engine::Quat RaycastVehicle::wheelRotation(int index) const {
    const std::size_t k = checked(index, m_impl->states.size());
    Rigidbody* chassis = m_impl->chassis.get();
    const engine::Quat body = chassis ? chassis->gameObject().rotation() : engine::Quat(1, 0, 0, 0);
    const engine::Quat steer = glm::angleAxis(m_impl->controls[k].steering, engine::kUp);
    // The rightmost turn applies first: the wheel rolls about its own axle, is steered, then
    // follows the chassis. Swapping roll and steer would tilt a steered wheel as it rolls.
    return body * steer * glm::angleAxis(m_impl->states[k].spin, engine::kRight);
}

bool RaycastVehicle::active() const { return m_impl->vehicle != nullptr; }

void RaycastVehicle::setAfterStep(std::function<void()> callback) { m_impl->onAfterStep = std::move(callback); }

} // namespace physics
