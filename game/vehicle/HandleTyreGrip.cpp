/*
 * Pushes the car against its sideways slide and down onto the road, with forces proportional to
 * its velocity in its own frame. The Rigidbody is looked up on first use and kept.
 */
#include "game/vehicle/HandleTyreGrip.h"

#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "physics/Rigidbody.h"

namespace game {

void HandleTyreGrip::reflect(engine::TypeBuilder<HandleTyreGrip>& t) {
    t.field("tireGrip", &HandleTyreGrip::tireGrip);
    t.field("downforce", &HandleTyreGrip::downforce);
}

physics::Rigidbody* HandleTyreGrip::body() {
    if (!m_body) m_body = gameObject().getComponent<physics::Rigidbody>();
    // The lookup is repeated each step while no body is found, but the message is logged once.
    if (!m_body && !m_reportedNoBody) {
        m_reportedNoBody = true;
        world().log().debug(describe() + ": no Rigidbody on this object; no grip forces");
    }
    return m_body.get();
}

void HandleTyreGrip::onFixedUpdate() {
    physics::Rigidbody* rb = body();
    if (!rb) return;
    const engine::Vec3 local = rb->localVelocity();
    xVel = local.x;
    zVel = local.z;
    const float step = world().time().deltaTime();
    const engine::GameObject& car = gameObject();
    // Sliding right at 2 m/s with tireGrip 1000 and a 0.02 s step gives 5600 N to the left. The
    // strengths are tuned with the step factor in, so dropping it would make both forces 50 times
    // larger.
    rb->addForce(car.right() * xVel * (tireGrip * -140) * step, physics::ForceMode::Force);
    rb->addForce(car.up() * (-std::abs(zVel) * downforce) * step, physics::ForceMode::Force);
}

} // namespace game
