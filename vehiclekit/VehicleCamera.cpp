/*
 * Places a chase camera behind a car, smoothing its direction and height, and adds shake and a
 * wider view with speed. Each late update calls place, which eases m_direction and m_height
 * towards the car, or jumps to it after enabling, a change of target or a teleport. shake only
 * records a strength and a start time; place reads the decayed result through shakeOffset.
 */
#include "vehiclekit/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "vehiclekit/VehicleController.h"

namespace vehiclekit {

namespace {
constexpr float kSnapDistance = 40; ///< m: a target farther than this from where it was is a teleport
constexpr float kShakeFor = 0.6f;   ///< s a shake lasts at most
constexpr float kShakeDecay = 7;    ///< 1/s: how fast it dies away
} // namespace

void VehicleCamera::reflect(engine::TypeBuilder<VehicleCamera>& t) {
    t.field("followTarget", &VehicleCamera::followTarget);
    t.field("followDistance", &VehicleCamera::followDistance).min(0);
    t.field("height", &VehicleCamera::height);
    t.field("lookHeight", &VehicleCamera::lookHeight);
    t.field("rotationDamping", &VehicleCamera::rotationDamping).min(0);
    t.field("heightDamping", &VehicleCamera::heightDamping).min(0);
    t.field("shakeAmount", &VehicleCamera::shakeAmount).min(0);
    t.op("shake", &VehicleCamera::shake);
    t.field("speedFieldOfView", &VehicleCamera::speedFieldOfView).range(0, 60);
}

void VehicleCamera::onEnable() { m_snap = true; }

void VehicleCamera::shake(float strength) {
    const float now = currentShake();
    strength = std::clamp(strength, 0.0f, 1.0f);
    // A weaker hit doesn't cut a stronger shake short: strength 1 has decayed to about 0.25 after
    // 0.2 s, so a hit of 0.2 is then ignored while 0.5 restarts it.
    if (strength <= now) return;
    m_shake = strength;
    m_shakeStart = world().time().time();
}

float VehicleCamera::currentShake() const {
    // A negative start means there has been no shake yet.
    if (m_shakeStart < 0) return 0;
    const float age = static_cast<float>(world().time().time() - m_shakeStart);
    return age < kShakeFor ? m_shake * std::exp(-age * kShakeDecay) : 0;
}

engine::Vec3 VehicleCamera::shakeOffset() const {
    const float strength = currentShake() * shakeAmount;
    if (strength <= 0) return engine::Vec3(0);
    // Two unrelated tremors across and up and down; the camera still looks at the car, so it rocks a little.
    const float age = static_cast<float>(world().time().time() - m_shakeStart);
    const engine::GameObject& o = gameObject();
    return (o.right() * std::sin(age * 97.0f) + o.up() * std::sin(age * 71.0f + 1.3f) * 0.7f) * strength;
}

void VehicleCamera::onLateUpdate() { place(world().time().deltaTime(), m_snap); }

void VehicleCamera::place(float seconds, bool snap) {
    VehicleController* target = followTarget.get();
    if (!target) return;
    const engine::GameObject& car = target->gameObject();
    const engine::Vec3 carPos = car.position();
    if (m_placedFor != target) snap = true;
    engine::Vec3 heading = car.forward();
    heading.y = 0;
    if (glm::length(heading) > 0.1f) heading = glm::normalize(heading);
    else heading = m_direction; // nose straight up or down: keep the last heading
    if (glm::length(carPos - m_lastCarPos) > kSnapDistance) snap = true;
    m_lastCarPos = carPos;
    if (snap) {
        m_direction = heading;
        m_height = carPos.y;
    } else {
        // The exponential ties the easing to elapsed time rather than frame count: damping 3 over
        // 0.02 s closes about 6 % of the gap.
        const float turn = 1 - std::exp(-rotationDamping * seconds);
        const engine::Vec3 mixed = m_direction + (heading - m_direction) * turn;
        // Opposite headings can cancel to almost nothing, which can't be normalised, so the old
        // direction stays.
        if (glm::length(mixed) > 1e-3f) m_direction = glm::normalize(mixed);
        m_height += (carPos.y - m_height) * (1 - std::exp(-heightDamping * seconds));
    }
    const engine::Vec3 eye(carPos.x - m_direction.x * followDistance, m_height + height,
                           carPos.z - m_direction.z * followDistance);
    // Position comes first because lookAt aims from where the camera stands, shake included.
    gameObject().setPosition(eye + shakeOffset());
    gameObject().lookAt(carPos + engine::Vec3(0, lookHeight, 0));
    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        // Taken once, before the first widening; reading it again each frame would add the
        // widening on top of itself.
        if (m_baseFieldOfView < 0) m_baseFieldOfView = camera->fieldOfView;
        camera->fieldOfView =
            m_baseFieldOfView + speedFieldOfView * std::clamp(target->currentSpeed / 150.0f, 0.0f, 1.0f);
    }
    m_placedFor = target;
    // Cleared only after a placing, so a snap asked for while there is no target waits for one.
    m_snap = false;
}

} // namespace vehiclekit
