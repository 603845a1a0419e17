#pragma once
#include "physics/Collider.h"

namespace physics {

/// A box centred on center(), its sides along the object's axes.
class BoxCollider : public Collider {
public:
    /// Full lengths of the sides along x, y and z (m); each must be above 0.
    const engine::Vec3& size() const { return m_size; }
    void setSize(const engine::Vec3& size);

    void describeShape(detail::ShapeDesc& out) const override;
    std::vector<engine::FieldProblem> problems() const override;

    static void reflect(engine::TypeBuilder<BoxCollider>& t);

private:
    engine::Vec3 m_size{1, 1, 1};
};

} // namespace physics
