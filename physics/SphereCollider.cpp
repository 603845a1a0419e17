/*
 * Describes a sphere to the physics: the radius is exposed to reflection, checked, and copied into
 * a shape description, while a new radius is announced through shapeChanged().
 */
#include "physics/SphereCollider.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "physics/detail/ShapeDesc.h"

namespace physics {

void SphereCollider::reflect(engine::TypeBuilder<SphereCollider>& t) {
    t.inherit<Collider>();
    t.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float radius) {
    m_radius = radius;
    shapeChanged();
}

void SphereCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Sphere;
    out.radius = m_radius;
}

std::vector<engine::FieldProblem> SphereCollider::problems() const {
    // Infinity and NaN are refused along with zero and negatives; resolve() keeps such a collider
    // dormant.
    if (!(std::isfinite(m_radius) && m_radius > 0)) return {{"radius", "must be above 0 (m)"}};
    return {};
}

} // namespace physics
