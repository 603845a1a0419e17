/*
 * Remembers the pose at creation; a reset teleports the body there, holds it kinematic and frees
 * it through a delayed call.
 */
#include "vehiclekit/VehicleReset.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "physics/Rigidbody.h"

namespace vehiclekit {

void VehicleReset::reflect(engine::TypeBuilder<VehicleReset>& t) {
    t.field("holdSeconds", &VehicleReset::holdSeconds).range(0, 10);
    t.op("ResetCar", &VehicleReset::ResetCar);
}

void VehicleReset::onCreate() {
    m_startPosition = gameObject().position();
    m_startRotation = gameObject().rotation();
}

void VehicleReset::ResetCar() {
    auto* body = gameObject().getComponent<physics::Rigidbody>();
    if (!body) {
        world().log().debug(describe() + ": no Rigidbody to reset");
        return;
    }
    body->teleport(m_startPosition, m_startRotation);
    body->setKinematic(true);
    // A second reset during the hold drops the earlier release, so the full wait starts again.
    cancelInvoke("release");
    invoke("release", holdSeconds, [this] {
        // Looked up again, since the body may be gone by then.
        if (auto* b = gameObject().getComponent<physics::Rigidbody>()) b->setKinematic(false);
    });
}

} // namespace vehiclekit
