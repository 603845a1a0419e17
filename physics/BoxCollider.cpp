/*
 * Keeps a box's full side lengths and hands the physics shape half of each, so 2 m becomes 1 m.
 * The setter accepts any size; problems() reports a zero, negative or non-finite side, once
 * however many are wrong.
 */
#include "physics/BoxCollider.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "physics/detail/ShapeDesc.h"

namespace physics {

void BoxCollider::reflect(engine::TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>();
    t.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(const engine::Vec3& size) {
    m_size = size;
    shapeChanged();
}

void BoxCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Box;
    out.halfExtents = m_size * 0.5f;
}

std::vector<engine::FieldProblem> BoxCollider::problems() const {
    for (int i = 0; i < 3; ++i)
        if (!(std::isfinite(m_size[i]) && m_size[i] > 0)) return {{"size", "every side must be above 0 (m)"}};
    return {};
}

} // namespace physics
