#pragma once
#include "physics/Collider.h"

namespace physics {

/// A sphere centred on center().
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; } ///< m, above 0
    void setRadius(float radius);

    void describeShape(detail::ShapeDesc& out) const override;
    std::vector<engine::FieldProblem> problems() const override;

    static void reflect(engine::TypeBuilder<SphereCollider>& t);

private:
    float m_radius = 0.5f;
};

} // namespace physics
