#include "game/cars/CarTrials.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/World.h"
#include "game/cars/CarDesign.h"
#include "game/vehicle/rotationset.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"

namespace game {

namespace {

constexpr double kFrame = 0.02; ///< s: one physics step per frame
constexpr float kGravity = 9.81f;

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

/// Signed angle (rad) from direction a to direction b about the vertical, positive when b is to a's right.
float angleRightOf(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 right = glm::cross(engine::kUp, a);
    return std::atan2(glm::dot(b, right), glm::dot(b, a));
}

} // namespace

void CarTrials::step(float throttle, float brake, float steer) {
    engine::Controls& c = m_world.controls();
    c.set("throttle", throttle);
    c.set("brake", brake);
    c.set("steer", steer);
    m_world.frame(kFrame);
}

void CarTrials::placeAt(const engine::Vec3& ground, float yaw) {
    m_car.setActive(true);
    const engine::Vec3 at = ground + engine::Vec3(0, 1, 0);
    const engine::Quat turn = engine::quatFromEulerDegrees(engine::Vec3(0, yaw, 0));
    if (auto* body = m_car.getComponent<physics::Rigidbody>()) body->teleport(at, turn);
    for (int i = 0; i < 50; ++i) step(0, 0, 0);
}

void CarTrials::stop() {
    auto* controller = m_car.getComponent<vehiclekit::VehicleController>();
    for (int i = 0; i < 500 && controller && controller->currentSpeed > 0.5f; ++i) step(0, 1, 0);
    step(0, 0, 0);
}

void CarTrials::straightLine(const engine::Vec3& start, CarFigures& out, float maxSeconds) {
    placeAt(start, 0);
    auto* controller = m_car.getComponent<vehiclekit::VehicleController>();
    if (!controller) return;
    // The car's own top speed, not the one its rules took from the level the saved progress names.
    if (auto* design = m_car.getComponent<CarDesign>()) controller->topSpeed = design->topSpeed;
    std::deque<float> lastSeconds; // the speed at each whole second, newest last
    const int frames = static_cast<int>(maxSeconds / kFrame);
    for (int i = 1; i <= frames; ++i) {
        // Hold the lane: steer back towards it and against any drift of the heading.
        const float offset = m_car.position().x - start.x, heading = m_car.forward().x;
        step(1, 0, std::clamp(-0.15f * offset - 2.0f * heading, -0.3f, 0.3f));
        const float kmh = controller->currentSpeed, seconds = static_cast<float>(i * kFrame);
        out.topSpeed = std::max(out.topSpeed, kmh);
        if (kmh >= 100 && !std::isfinite(out.zeroTo100)) out.zeroTo100 = seconds;
        if (i % 50 != 0) continue;
        lastSeconds.push_back(kmh);
        if (lastSeconds.size() > 4) lastSeconds.pop_front();
        if (seconds > 6 && lastSeconds.size() == 4 && lastSeconds.back() - lastSeconds.front() < 0.3f) break;
    }
    stop();
}

float CarTrials::skidPad(const engine::Vec3& centre, float radius, float maxSeconds) {
    const engine::Vec3 start = centre + engine::Vec3(radius, 0, 0);
    placeAt(start, 0); // heading +z: the circle turns left
    auto* controller = m_car.getComponent<vehiclekit::VehicleController>();
    auto* body = m_car.getComponent<physics::Rigidbody>();
    if (!controller || !body) return 0;
    std::deque<float> window; // the last second's sideways acceleration
    float sum = 0, best = 0, trim = 0;
    const int frames = static_cast<int>(maxSeconds / kFrame);
    for (int i = 1; i <= frames; ++i) {
        const engine::Vec3 out = flat(m_car.position() - centre);
        const float distance = glm::length(out), wide = distance - radius;
        const engine::Vec3 tangent = glm::normalize(glm::cross(out, engine::kUp));
        const float heading = angleRightOf(tangent, glm::normalize(flat(m_car.forward())));
        if (std::abs(wide) > 4 || std::abs(heading) > 0.6f) break; // it cannot hold the line any more
        trim = std::clamp(trim - 0.4f * wide * static_cast<float>(kFrame), -1.0f, 1.0f);
        const float target = 25 + 2 * static_cast<float>(i * kFrame); // km/h, ever faster
        const float kmh = glm::length(flat(body->velocity())) * 3.6f;
        const float throttle = std::clamp((target - kmh) * 0.25f, 0.0f, 1.0f);
        step(throttle, kmh > target + 6 ? 0.3f : 0.0f, std::clamp(trim - 0.2f * wide - 1.6f * heading, -1.0f, 1.0f));
        const float v = kmh / 3.6f, sideways = v * v / std::max(distance, 1.0f);
        const bool onLine = std::abs(wide) < 1.5f && std::abs(heading) < 0.25f;
        window.push_back(onLine ? sideways : 0);
        sum += window.back();
        if (window.size() > 50) {
            sum -= window.front();
            window.pop_front();
        }
        if (window.size() == 50) best = std::max(best, sum / 50);
    }
    stop();
    return best / kGravity;
}

CarFigures CarTrials::measure(const engine::Vec3& straightStart, const engine::Vec3& padCentre, float padRadius) {
    // The figures are the chassis's own: the stunt controller's grip and downforce, the same share of every
    // car's weight, stay out of them.
    auto* stunts = m_car.getComponent<rotationset>();
    const bool stuntsOn = stunts && stunts->enabled();
    if (stunts) stunts->setEnabled(false);
    CarFigures figures;
    straightLine(straightStart, figures);
    figures.lateralG = skidPad(padCentre, padRadius);
    m_car.setActive(false);
    if (stunts) stunts->setEnabled(stuntsOn);
    return figures;
}

} // namespace game
