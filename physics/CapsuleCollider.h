#pragma once
#include "physics/Collider.h"

namespace physics {

/// A capsule centred on center(), lying along one of the object's axes.
class CapsuleCollider : public Collider {
public:
    float radius() const { return m_radius; } ///< m, above 0
    void setRadius(float radius);
    /// End to end, caps included (m); a height below twice the radius gives a sphere.
    float height() const { return m_height; }
    void setHeight(float height);
    /// The axis it lies along: 0 x, 1 y (upright), 2 z.
    int direction() const { return m_direction; }
    void setDirection(int axis);

    void describeShape(detail::ShapeDesc& out) const override;
    std::vector<engine::FieldProblem> problems() const override;

    static void reflect(engine::TypeBuilder<CapsuleCollider>& t);

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace physics
