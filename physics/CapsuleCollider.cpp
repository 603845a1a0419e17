/*
 * Holds the radius, height and axis of a capsule and hands them to the simulation. A setter stores
 * its value unchecked and calls shapeChanged(); problems() judges the values afterwards, and
 * describeShape() copies them out as they stand.
 */
#include "physics/CapsuleCollider.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "physics/detail/ShapeDesc.h"

namespace physics {

void CapsuleCollider::reflect(engine::TypeBuilder<CapsuleCollider>& t) {
    t.inherit<Collider>();
    t.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    t.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    t.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection).range(0, 2);
}

void CapsuleCollider::setRadius(float radius) {
    m_radius = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    m_direction = axis;
    shapeChanged();
}

void CapsuleCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Capsule;
    out.radius = m_radius;
    out.height = m_height;
    out.axis = m_direction;
}

std::vector<engine::FieldProblem> CapsuleCollider::problems() const {
    std::vector<engine::FieldProblem> out;
    // The finite test is needed as well, since infinity would pass the comparison. Radius 0 is a
    // problem but height 0 is not, and height is not compared with radius: 0.4 with radius 0.5
    // passes.
    if (!(std::isfinite(m_radius) && m_radius > 0)) out.push_back({"radius", "must be above 0 (m)"});
    if (!(std::isfinite(m_height) && m_height >= 0)) out.push_back({"height", "must be 0 or more (m)"});
    if (m_direction < 0 || m_direction > 2) out.push_back({"direction", "must be 0 (x), 1 (y) or 2 (z)"});
    return out;
}

} // namespace physics
