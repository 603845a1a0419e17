/*
 * Remembers the angles last written, and trusts them only while the object's rotation is
 * unchanged.
 */
#include "game/vehicle/LocalEulerHint.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace game {

namespace {
float wrap360(float degrees) {
    // fmod keeps the sign, so -30 needs the added 360 to become 330.
    const float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}
} // namespace

engine::Vec3 LocalEulerHint::read(const engine::GameObject& object) const {
    if (m_has && object.localRotation() == m_written) return m_degrees;
    return object.localEulerAngles();
}

void LocalEulerHint::write(engine::GameObject& object, const engine::Vec3& degrees) {
    m_degrees = {wrap360(degrees.x), wrap360(degrees.y), wrap360(degrees.z)};
    object.setLocalEulerAngles(m_degrees);
    // Read back from the object so that the exact comparison in read() can match.
    m_written = object.localRotation();
    m_has = true;
}

} // namespace game
