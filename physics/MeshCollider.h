#pragma once
#include <string>
#include <vector>

#include "physics/Collider.h"

namespace physics {

/// A triangle mesh for ramps and track pieces, written compactly in scene files:
/// - shape "ramp": a wedge filling the box size (width x, height y, length z) centred on the object, as the
///   "ramp" of MeshRenderer: it rises along +z from its bottom face at z = -length/2 to its full height at
///   z = +length/2, where it drops vertically; a car driving along +z takes off from its top edge.
/// - shape "mesh": the triangles listed in triangles (three vertex indices each) over vertices (m).
/// Static meshes collide triangle by triangle, but a ramp, which is convex, collides as one solid wedge: a car
/// scraping up its slope is pushed straight up it, not turned aside by the contacts of the slope's separate
/// triangles. A mesh that belongs to a moving body collides as the convex hull of its points.
class MeshCollider : public Collider {
public:
    const std::string& shape() const { return m_shape; }
    void setShape(const std::string& shape);
    /// For the built-in shapes (m); each side above 0.
    const engine::Vec3& size() const { return m_size; }
    void setSize(const engine::Vec3& size);
    const std::vector<engine::Vec3>& vertices() const { return m_vertices; }
    void setVertices(const std::vector<engine::Vec3>& vertices);
    const std::vector<int>& triangles() const { return m_triangles; }
    void setTriangles(const std::vector<int>& triangles);

    void describeShape(detail::ShapeDesc& out) const override;
    std::vector<engine::FieldProblem> problems() const override;

    static void reflect(engine::TypeBuilder<MeshCollider>& t);

private:
    std::string m_shape = "mesh";
    engine::Vec3 m_size{4, 1, 6};
    std::vector<engine::Vec3> m_vertices;
    std::vector<int> m_triangles;
};

/// The triangles of a wedge ramp (see MeshCollider): 6 points, 8 triangles.
void rampTriangles(const engine::Vec3& size, std::vector<engine::Vec3>& vertices, std::vector<int>& indices);

} // namespace physics
